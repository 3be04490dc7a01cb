#pragma once

#include <string>

#include "framework/Prelude.h"

namespace tavvy {

class KXBase;
class KXButton;

// Button tags that mean something to the widgets.
inline constexpr int kMainButtonTag = 3101;
inline constexpr int kMusicButtonTag = 3102;
inline constexpr int kCloseButtonTag = 3103;
inline constexpr int kBackButtonTag = 3104;
inline constexpr int kSecondBackButtonTag = 3105;

/// Makes a widget hear clicks anywhere in the window, without any touch look.
void listenToWholeWindow(KXBase& widget, bool swallow);
/// A button that swallows its touches. `separator` and `suffix` name its pressed picture; null for none.
KXButton* createWidgetButton(const std::string& file, int tag, float scale, const char* separator, const char* suffix,
                             int priority);

}  // namespace tavvy
