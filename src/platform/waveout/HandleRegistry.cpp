// SPDX-License-Identifier: MIT
#include "platform/waveout/HandleRegistry.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace waveout {
namespace {

struct Registry {
    std::mutex mutex;
    std::vector<HWAVEOUT> devices;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

void RegisterHandle(HWAVEOUT device) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.devices.push_back(device);
}

void UnregisterHandle(HWAVEOUT device) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    std::erase(registry.devices, device);
}

bool IsOpenHandle(HWAVEOUT device) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    return device != nullptr &&
           std::ranges::find(registry.devices, device) != registry.devices.end();
}

}  // namespace waveout
