#pragma once

namespace engine {

/// The name of a GL object. It reads 0 once the context that made it is gone, which tells its owner to build it again.
class GpuName {
public:
    using Deleter = void (*)(unsigned name);

    explicit GpuName(Deleter deleter) : deleter_(deleter) {}
    GpuName(const GpuName&) = delete;
    GpuName& operator=(const GpuName&) = delete;
    ~GpuName() { reset(); }

    unsigned get() const { return context_ == currentContext_ ? name_ : 0; }

    /// Deletes the object held and takes over `name`.
    void reset(unsigned name = 0) {
        if (get() != 0) deleter_(name_);
        name_ = name;
        context_ = currentContext_;
    }

    /// To be called whenever a GL context is destroyed or lost.
    static void forgetAll() { ++currentContext_; }

private:
    static inline unsigned currentContext_ = 0;

    Deleter deleter_;
    unsigned name_ = 0;
    unsigned context_ = 0;
};

}  // namespace engine
