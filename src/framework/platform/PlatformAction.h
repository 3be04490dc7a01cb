#pragma once

namespace tavvy {

/// What the game asks of its host. The numbers are agreed with the Java side; comments give the fields of the text.
enum PlatformAction : int {
    KX_ACTION_NONE = -1,

    // Actions without an answer.
    KX_ACTION_OPEN_URL = 1,
    KX_ACTION_SEND_EMAIL = 2,   ///< recipient|subject|body|attachment
    KX_ACTION_SHARE_PHOTO = 8,  ///< social app id|photo path|message
    KX_ACTION_SHOW_ADS = 12,    ///< type,x,y,width,height,unit id,offset x,offset y
    KX_ACTION_HIDE_ADS = 13,
    KX_ACTION_SPLASH_OVER = 14,
    KX_ACTION_EXIT_PROMPT = 16,
    KX_ACTION_ALBUM_PICTURE_WRITTEN = 17,  ///< path
    KX_ACTION_SHOW_MORE_GAME_BUTTON = 19,  ///< x,y,width,height,type,app id,link
    KX_ACTION_HIDE_MORE_GAME_BUTTON = 20,
    KX_ACTION_UPDATE_MORE_GAME_DATA = 21,  ///< data,flag,app id
    KX_ACTION_CHECK_RATING = 22,           ///< leading text,message,store link,flag
    KX_ACTION_PROMPT_RATING = 23,          ///< leading text,message,store link,flag
    KX_ACTION_SET_MORE_GAME_FOLDER = 24,
    KX_ACTION_SHOW_MORE_GAME_DIALOG = 25,  ///< app id,link
    KX_ACTION_SHOW_AWARD_DIALOG = 29,      ///< first|second
    KX_ACTION_SHOW_INTERSTITIAL = 31,      ///< location
    KX_ACTION_ALBUM_SAVE_FINISHED = 34,
    KX_ACTION_PREPARE_FULL_SCREEN_ADS = 41,
    KX_ACTION_SHOW_FULL_SCREEN_ADS = 42,
    KX_ACTION_ANALYTICS_EVENT = 43,  ///< name,argument,...
    KX_ACTION_STOP_RECORDING = 46,
    KX_ACTION_STOP_PLAYBACK = 48,  ///< flag
    KX_ACTION_CLEAR_LOCAL_NOTIFICATIONS = 49,
    KX_ACTION_ADD_LOCAL_NOTIFICATION = 50,    ///< message|seconds|flag|extra
    KX_ACTION_SHOW_PARENT_DIALOG = 63,        ///< app id|link
    KX_ACTION_MORE_GAME_CLICK_CALLBACK = 83,  ///< flag
    KX_ACTION_RATE_CLICK_CALLBACK = 86,       ///< flag
    KX_ACTION_MORE_GAME_EVENT_CALLBACK = 89,
    KX_ACTION_SHOW_OFFERWALL = 92,
    KX_ACTION_CHECK_OFFERWALL_REWARD = 96,
    KX_ACTION_INTERSTITIAL_PARENT_CONTROL = 97,
    KX_ACTION_SHOW_VERIFICATION_DIALOG = 108,
    KX_ACTION_SHOW_SIGN_IN_BUTTON = 115,
    KX_ACTION_HIDE_SIGN_IN_BUTTON = 116,
    KX_ACTION_VIBRATE = 117,
    KX_ACTION_IMPACT_FEEDBACK = 133,  ///< style
    KX_ACTION_SHOW_CROSS_INTERSTITIAL = 135,
    KX_ACTION_REQUEST_PERMISSIONS = 6001,  ///< number,number,...

    // Actions that the host answers later, through the pending callback.
    KX_ACTION_MESSAGE_YES_NO = 3,     ///< [title|]message
    KX_ACTION_MESSAGE = 7,            ///< [title|]message
    KX_ACTION_MESSAGE_3_BUTTON = 27,  ///< title|message|button[|button[|button]]
    KX_ACTION_CAMERA = 30,            ///< text|five flags|extra
    KX_ACTION_START_RECORDING = 45,
    KX_ACTION_PLAY_RECORDING = 47,
    KX_ACTION_PLAY_VIDEO = 90,  ///< file|skip image|x,y,width,height|x,y,width,height

    // Questions that the host answers at once with a text.
    KX_ACTION_GET_ALBUM_FOLDER = 5,  ///< album name
    KX_ACTION_GET_APP_VERSION = 18,
    KX_ACTION_LIST_PACKAGED_FOLDER = 28,  ///< folder|suffix
    KX_ACTION_BACK_PRESSED = 32,
    KX_ACTION_GET_DEVICE_TYPE = 33,
    KX_ACTION_IS_ADS_VISIBLE = 36,
    KX_ACTION_GET_TEMPORARY_FOLDER = 40,
    KX_ACTION_IS_ADS_REALLY_VISIBLE = 57,
    KX_ACTION_IS_NETWORK_AVAILABLE = 64,
    KX_ACTION_GET_STORE_NAME = 78,
    KX_ACTION_IS_MORE_GAME_ENABLED = 79,
    KX_ACTION_GET_SYSTEM_UPTIME = 80,
    KX_ACTION_IS_OFFERWALL_READY = 93,
    KX_ACTION_GET_ADS_SIZE = 102,  ///< banner type
    KX_ACTION_IS_WIFI_AVAILABLE = 104,
    KX_ACTION_GET_OS_FULL_NAME = 106,
    KX_ACTION_GET_ANALYTICS_DEVICE_TYPE = 107,
    KX_ACTION_GET_LOCALIZED_STRING = 114,  ///< key
    KX_ACTION_IS_INTERSTITIAL_READY = 118,
    KX_ACTION_GET_CHANNEL = 126,
    KX_ACTION_IS_NATIVE_VERSION = 136,  ///< version
    KX_ACTION_HAS_PERMISSIONS = 6000,   ///< number,number,...
};

/// Callback codes that the bridge acts on itself; any other code goes to the pending callback.
enum class PlatformSignal {
    Quit = 16,
    CustomEvent = 56,  ///< event name,event value
    MoreGameShown = 68,
    MoreGameClosed = 69,
    MoreGameSelected = 70,
    AdsClosed = 76,
    OfferwallReward = 91,
    PauseSound = 94,
    ResumeSound = 95,
    InterstitialStarted = 119,
    InterstitialClosed = 120,
    InterstitialFailed = 121,
    AdsClicked = 122,
    PermissionResult = 6002,
};

/// A callback with this value is a memory warning, whatever its code.
inline constexpr int kMemoryWarningValue = 15;

// The custom events that the bridge posts, with what their user data points to.
inline constexpr const char* kMoreGameEvent = "trMoreGameEvent";            ///< C string "show", "close" or "selected"
inline constexpr const char* kOfferwallEvent = "trOfferwallNotifi";         ///< boxed integer
inline constexpr const char* kEndTouchesEvent = "_trGetFreeStartedKXBase";  ///< nothing
inline constexpr const char* kInterstitialStartedEvent = "trInterstitialStartedNotif";  ///< boxed string
inline constexpr const char* kInterstitialClosedEvent = "trInterstitialClosedNotif";    ///< boxed string
inline constexpr const char* kInterstitialFailedEvent = "trInterstitialFailNotif";      ///< boxed string
inline constexpr const char* kAdsClickEvent = "trAdsClick";                             ///< boxed string
inline constexpr const char* kAndroidPermissionEvent = "trAndroidPermissionNotif";      ///< boxed string

}  // namespace tavvy
