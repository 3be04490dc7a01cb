// The road to a Java side: the class kx.utils.KXUtils takes the game's actions, and answers through `cppcallback`.

#include <jni.h>

#include <string>

#include "framework/platform/KXUtils.h"
#include "framework/platform/PlatformHost.h"

namespace tavvy {
namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;
// JNI's FindClass takes slashes between package names, not dots.
constexpr const char* kBridgeClass = "kx/utils/KXUtils";

/// The local references of one crossing. Its end frees them, and drops any Java exception: the bridge reports nothing.
class LocalFrame {
public:
    // A null environment or a failed push leaves env_ null: the frame then tests false, and its
    // destructor has nothing to pop.
    explicit LocalFrame(JNIEnv* env) : env_(env && env->PushLocalFrame(kCapacity) == JNI_OK ? env : nullptr) {}
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
    ~LocalFrame() {
        if (!env_) return;
        // An exception left pending would forbid most further JNI calls on this thread, and would
        // be thrown once control returned to Java.
        env_->ExceptionClear();
        env_->PopLocalFrame(nullptr);
    }

    explicit operator bool() const { return env_ != nullptr; }

private:
    // A query, the longest crossing, makes nine references: the bridge class, five for the
    // argument and its result, three to read the answer.
    static constexpr jint kCapacity = 16;

    JNIEnv* env_;
};

// JNI's own string functions speak "modified" UTF-8, which garbles emoji; these two go through java.lang.String.

jstring toJava(JNIEnv* env, const std::string& text) {
    // The text is copied into a Java byte array and decoded by `new String(bytes, "UTF-8")`. The
    // length is passed along, so a zero byte doesn't cut it short.
    const auto length = static_cast<jsize>(text.size());
    jbyteArray bytes = env->NewByteArray(length);
    if (!bytes) return nullptr;
    env->SetByteArrayRegion(bytes, 0, length, reinterpret_cast<const jbyte*>(text.data()));
    jclass stringClass = env->FindClass("java/lang/String");
    jmethodID constructor = env->GetMethodID(stringClass, "<init>", "([BLjava/lang/String;)V");
    jobject string = env->NewObject(stringClass, constructor, bytes, env->NewStringUTF("UTF-8"));
    // A failed constructor leaves an exception pending; null tells `send` not to go on, and the
    // frame clears the exception.
    return env->ExceptionCheck() ? nullptr : static_cast<jstring>(string);
}

// The reverse way, through `getBytes("UTF-8")`. A Java null and a failed conversion both give an
// empty text.
std::string fromJava(JNIEnv* env, jobject string) {
    if (!string) return {};
    jmethodID getBytes = env->GetMethodID(env->GetObjectClass(string), "getBytes", "(Ljava/lang/String;)[B");
    auto bytes = static_cast<jbyteArray>(env->CallObjectMethod(string, getBytes, env->NewStringUTF("UTF-8")));
    // Must come before `bytes` is used, which is no valid array after an exception.
    if (env->ExceptionCheck()) return {};
    const jsize length = env->GetArrayLength(bytes);
    std::string text(static_cast<size_t>(length), '\0');
    env->GetByteArrayRegion(bytes, 0, length, reinterpret_cast<jbyte*>(text.data()));
    return text;
}

class JavaHost final : public PlatformHost {
public:
    explicit JavaHost(JavaVM* vm) : vm_(vm) {}

    void perform(PlatformAction action, const std::string& text) override {
        // The signature has to match the values passed in `invoke` in number, order and type,
        // because JNI's variable arguments aren't checked by the compiler.
        send("cpp_actionvoid", "(ILjava/lang/String;)V", text,
             [&](const Call& call) { call.env->CallStaticVoidMethod(call.owner, call.method, action, call.text); });
    }

    void request(PlatformAction action, int value, const std::string& text) override {
        send("cpp_actionvoid_callback", "(IILjava/lang/String;)V", text, [&](const Call& call) {
            call.env->CallStaticVoidMethod(call.owner, call.method, action, value, call.text);
        });
    }

    std::string query(PlatformAction action, const std::string& text) override {
        // Stays empty when the class or method is missing or the Java method throws, so the caller
        // can't tell these from an empty answer.
        std::string answer;
        send("cpp_action_retstring", "(ILjava/lang/String;)Ljava/lang/String;", text, [&](const Call& call) {
            jobject result = call.env->CallStaticObjectMethod(call.owner, call.method, action, call.text);
            // The result is a local reference that dies with the frame in `send`, so it is copied
            // to a C++ string in here.
            if (!call.env->ExceptionCheck()) answer = fromJava(call.env, result);
        });
        return answer;
    }

private:
    // Holds local references, valid only while `invoke` runs.
    struct Call {
        JNIEnv* env;
        jclass owner;
        jmethodID method;
        jstring text;
    };

    /// Runs `invoke` unless the class or the method is missing.
    void send(const char* name, const char* signature, const std::string& text, auto invoke) const {
        JNIEnv* env = attachThread();
        // Declared before the first lookup, so that the references below are freed however the
        // function ends.
        const LocalFrame frame(env);
        if (!frame) return;
        jclass owner = env->FindClass(kBridgeClass);
        // Each step runs only if the one before succeeded, since a failed lookup leaves an
        // exception pending, with which the next lookup mustn't be made.
        jmethodID method = owner ? env->GetStaticMethodID(owner, name, signature) : nullptr;
        jstring argument = method ? toJava(env, text) : nullptr;
        if (argument) invoke(Call{env, owner, method, argument});
    }

    // A thread that Java already knows gets its environment from GetEnv and is never detached
    // here. Another one is attached at its first call and stays so, which spares later calls the
    // cost. An unsupported version gives null, which LocalFrame turns into a skipped call.
    JNIEnv* attachThread() const {
        void* env = nullptr;
        if (vm_->GetEnv(&env, kJniVersion) == JNI_EDETACHED) {
            struct Attachment {
                JavaVM* vm;
                ~Attachment() { vm->DetachCurrentThread(); }
            };
            if (vm_->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
            // Detaches when the thread ends, as JNI requires of a native thread that attached
            // itself.
            thread_local const Attachment attachment{vm_};
        }
        return static_cast<JNIEnv*>(env);
    }

    JavaVM* vm_;
};

}  // namespace
}  // namespace tavvy

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    // KXUtils is given the address, so the host is static and outlives this function.
    static tavvy::JavaHost host(vm);
    tavvy::KXUtils::setHost(&host);
    return tavvy::kJniVersion;
}

/// The Java side calls this on the engine thread.
extern "C" JNIEXPORT void JNICALL Java_kx_utils_KXUtils_cppcallback(JNIEnv* env, jclass, jint value, jstring data,
                                                                    jint code) {
    // If the frame can't be made, the callback is dropped. A null `data` arrives as an empty text.
    const tavvy::LocalFrame frame(env);
    if (frame) tavvy::KXUtils::onPlatformCallback(value, tavvy::fromJava(env, data), code);
}
