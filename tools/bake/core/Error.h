#pragma once

#include <stdexcept>
#include <string>

namespace bake {

/// Bad input. Without a place of its own, it is reported at the source or job that threw it.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& reason) : std::runtime_error(reason) {}
    Error(const std::string& place, const std::string& reason)
        : std::runtime_error(place + ": " + reason), placed_(true) {}

    bool isPlaced() const { return placed_; }

private:
    bool placed_ = false;
};

/// Calls `work`, and gives `place` to any failure that has none.
template <class Work>
auto at(const std::string& place, Work&& work) {
    try {
        return work();
    } catch (const Error& error) {
        if (error.isPlaced()) {
            throw;
        }
        throw Error(place, error.what());
    } catch (const std::exception& error) {
        throw Error(place, error.what());
    }
}

}  // namespace bake
