/*
 * Each change first logs the variable's current value, or its absence, and the destructor undoes
 * that log backwards.
 */
#include "tests/support/scoped_env.h"

#include <cstddef>
#include <cstdlib>

namespace support {

ScopedEnv::~ScopedEnv()
{
    // Last change first, so that a name set twice gets its first value back.
    for (std::size_t i = before_.size(); i-- > 0;) {
        const auto &[name, value] = before_[i];
        if (value) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }
}

void ScopedEnv::Set(const std::string &name, const std::string &value)
{
    Remember(name);
    setenv(name.c_str(), value.c_str(), 1);
}

void ScopedEnv::Unset(const std::string &name)
{
    Remember(name);
    unsetenv(name.c_str());
}

void ScopedEnv::Remember(const std::string &name)
{
    const char *value = std::getenv(name.c_str());
    // The text is copied because a later setenv may invalidate getenv's pointer; nullopt keeps a
    // variable that was unset apart from an empty one.
    before_.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
}

} // namespace support
