// SPDX-License-Identifier: MIT
#include "FixtureTable.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tavrel::testing {

std::vector<FixtureRow> ReadFixture(std::string_view fileName) {
    const std::string path = std::string(TAVREL_FIXTURES_DIR) + "/" + std::string(fileName);
    std::ifstream file(path);
    if (!file) {
        throw std::runtime_error("cannot read fixture " + path);
    }
    std::vector<FixtureRow> rows;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line.front() == '#') {
            continue;
        }
        FixtureRow row;
        std::istringstream fields(line);
        for (std::string field; std::getline(fields, field, '\t');) {
            row.push_back(field);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace tavrel::testing
