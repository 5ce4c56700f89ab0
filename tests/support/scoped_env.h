#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace support {

// Environment variables set (or removed) for as long as it lives, each put
// back as it was when it goes, however the test ends.
class ScopedEnv {
public:
    ScopedEnv() = default;
    // One variable at once.
    ScopedEnv(const std::string &name, const std::string &value) { Set(name, value); }
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

    void Set(const std::string &name, const std::string &value);
    void Unset(const std::string &name);

private:
    void Remember(const std::string &name);

    // The values before, in the order of the changes.
    std::vector<std::pair<std::string, std::optional<std::string>>> before_;
};

} // namespace support
