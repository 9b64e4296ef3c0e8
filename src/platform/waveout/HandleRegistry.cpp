// SPDX-License-Identifier: MIT
#include "platform/waveout/HandleRegistry.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

namespace tavrel::waveout {
namespace {

struct Entry {
    HWAVEOUT Handle;
    std::shared_ptr<WaveOutDevice> Device;
};

struct Registry {
    std::atomic<std::uintptr_t> LastSerial = 0;
    std::mutex Mutex;
    std::vector<Entry> Open;  // guarded by Mutex
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

// 64 bits of serials do not run out: the first one is 1, so no handle is null.
HWAVEOUT NewHandle() {
    return reinterpret_cast<HWAVEOUT>(TheRegistry().LastSerial.fetch_add(1) + 1);
}

void RegisterHandle(HWAVEOUT handle, std::shared_ptr<WaveOutDevice> device) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.Mutex);
    registry.Open.push_back({handle, std::move(device)});
}

void UnregisterHandle(HWAVEOUT handle) {
    Registry& registry = TheRegistry();
    // Freed after the lock is let go: a device's teardown waits for its thread, which may be in a
    // callback that looks a handle up.
    std::shared_ptr<WaveOutDevice> leaving;
    std::lock_guard lock(registry.Mutex);
    const auto entry = std::ranges::find(registry.Open, handle, &Entry::Handle);
    if (entry != registry.Open.end()) {
        leaving = std::move(entry->Device);
        registry.Open.erase(entry);
    }
}

std::shared_ptr<WaveOutDevice> FindDevice(HWAVEOUT handle) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.Mutex);
    const auto entry = std::ranges::find(registry.Open, handle, &Entry::Handle);
    return entry != registry.Open.end() ? entry->Device : nullptr;
}

}  // namespace tavrel::waveout
