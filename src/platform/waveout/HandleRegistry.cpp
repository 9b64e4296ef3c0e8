// SPDX-License-Identifier: MIT
#include "platform/waveout/HandleRegistry.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace tavrel::waveout {
namespace {

struct Registry {
    std::mutex Mutex;
    std::vector<HWAVEOUT> Devices;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

void RegisterHandle(HWAVEOUT device) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.Mutex);
    registry.Devices.push_back(device);
}

void UnregisterHandle(HWAVEOUT device) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.Mutex);
    std::erase(registry.Devices, device);
}

bool IsOpenHandle(HWAVEOUT device) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.Mutex);
    return device != nullptr &&
           std::ranges::find(registry.Devices, device) != registry.Devices.end();
}

}  // namespace tavrel::waveout
