// Plays the game's part for java/kx/utils/KXUtils.java: whatever it hears through the bridge, it sends back as a link.

#include <jni.h>

#include <thread>

#include "engine/core/Boxed.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scheduler.h"
#include "framework/platform/KXUtils.h"

using namespace tavvy;

extern "C" JNIEXPORT void JNICALL Java_kx_utils_KXUtils_sendAndRequest(JNIEnv*, jclass) {
    const std::string text = "Grüße, 海边 🏖";
    EventDispatcher::instance().addCustomListener("echo", [](CustomEvent* event) {
        KXUtils::openURL(static_cast<BoxedString*>(event->getUserData())->getValue());
    });
    KXUtils::openURL(text);
    KXUtils::showMessageYesNo(
        text, 7, [](int value, const std::string& answer) { KXUtils::openURL(std::to_string(value) + answer); });
}

extern "C" JNIEXPORT void JNICALL Java_kx_utils_KXUtils_relayAnswer(JNIEnv*, jclass, jint question,
                                                                    jboolean fromAnotherThread) {
    const auto relay = [question] {
        // Enough crossings for -Xcheck:jni to complain of any local reference left behind.
        constexpr int kCrossings = 100;
        std::string answer;
        for (int i = 0; i < kCrossings; ++i) answer = KXUtils::callaction_retstr(PlatformAction(question), "?");
        KXUtils::openURL(answer);
    };
    fromAnotherThread ? std::thread(relay).join() : relay();
}

extern "C" JNIEXPORT void JNICALL Java_kx_utils_KXUtils_tick(JNIEnv*, jclass) { Scheduler::instance().tick(0); }
