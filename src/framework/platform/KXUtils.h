#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "framework/Prelude.h"
#include "framework/platform/PlatformAction.h"

namespace tavvy {

class PlatformHost;

/// How the bars round the viewport count when a design position becomes frame pixels.
enum class KXAlignment {
    Viewport = 0,    ///< the pixel of the frame at which the point is drawn
    FrameStart = 1,  ///< as if the viewport touched the frame's near edge
    FrameEnd = 2,    ///< as if it touched the far edge
};

/// The moment at which an interstitial is asked for.
enum class KXChartboostLocation { SnapshotClosed = 0, Startup = 1, Resume = 2, Loading = 3 };

/// The numbers are agreed with the Java side.
enum class AndroidPermission { ReadStorage = 0, WriteStorage = 1, Camera = 2, RecordAudio = 3 };

enum class FileOrder { AsFound = 0, Ascending = 1, Reversed = 2 };

/// A point of a Bézier path with the handles of the segments that arrive at it and leave it.
struct BezierPathElement {
    Vec2 anchor;
    Vec2 inHandle;
    Vec2 outHandle;
};

/// The road to the host, and the small helpers that every scene uses. Engine thread only, bar the pure functions.
class KXUtils {
public:
    using ActionCallback = std::function<void(int value, const std::string& text)>;
    using Permissions = std::vector<AndroidPermission>;
    using PointArray = std::vector<Vec2>;

    KXUtils() = delete;

    // ---- The action bridge ----

    /// The host is not owned. Without one nothing is sent and every answer is empty.
    static void setHost(PlatformHost* host);
    static void callaction_void(PlatformAction code, const std::string& text = {});
    /// `callback` replaces the one pending callback, which runs a frame after every answer until it is replaced.
    static void callaction_void_callback(PlatformAction code, int value, const std::string& text,
                                         ActionCallback callback);
    static std::string callaction_retstr(PlatformAction code, const std::string& text = {});
    static void clearActionCallback();
    static PlatformAction getLastActionCallbackType();
    /// The host's way in; `code` is a PlatformSignal or the action being answered.
    static void onPlatformCallback(int value, const std::string& text, int code);
    /// Acts on the last callback; false if it is not a PlatformSignal.
    static bool handleActionCallback();
    /// The call belongs to no node and survives scene switches: capture a WeakPtr, never `this`.
    static void delayExecute(float seconds, std::function<void(float)> function);

    // ---- Start-up ----

    /// Counts this launch. Later calls do nothing.
    static void start();
    /// Drops all that is cached or waiting, so that the game can be launched again. Call before the director closes.
    static void end();
    static void onAppResume(bool) {}
    /// True throughout the first run of an installation.
    static bool isFirstRunAfterInstall();
    /// True in the first run of an installation, until `start`.
    static bool isInstallRun();
    static void setTavroNativeAndroidVersion(int version);
    /// For a file that every installation has: logs which is missing or damaged and ends the game, since it could only
    /// show a dead screen. The host then says so to the person at the device.
    static void stopForBrokenInstallation(const std::string& file);
    /// What `stopForBrokenInstallation` logged; "" while the installation seems whole.
    static const std::string& getInstallationFault();
    static bool isUseNewAndroidAdRule();

    // ---- Sound: muted sounds go on playing, at volume 0 ----

    static bool getIsBGMusicMute();
    static void setIsBGMusicMute(bool mute);
    static bool getIsEffectMute();
    static void setIsEffectMute(bool mute);
    static void setVolume0ToMute(bool on);

    /// Loops the file. If it is already the music, nothing changes, not even the volume.
    static int playBackgroundMusic(const std::string& file, float volume = 1);
    static void stopBackgroundMusic();
    static void pauseBackgroundMusic();
    static void resumeBackgroundMusic();
    static void setBackgroundMusicVolume(float volume);
    static float getBackgroundMusicVolume();
    static int getBackgroundMusicId();

    /// Silences everything without halting it.
    static void pauseGameSound();
    static void resumeGameSound();
    /// Halts everything, for the background.
    static void pauseSound3x();
    static void resumeSound();

    /// Keys may repeat; lookups take the first.
    static void addEffect(const std::string& key, const std::string& file);
    static void addEffect(const std::string& file);
    static void addEffectOnce(const std::string& file);
    /// "sound/pop.mp3" gives "pop".
    static std::string getEffectKeyByFileName(std::string_view file);
    static int getEffectIndexByKey(std::string_view key);
    static std::string getEffectFileNameByKey(std::string_view key);
    /// Frees the file's memory; its key stays registered.
    static void releaseEffect(const std::string& file);
    static void releaseEffectByKey(std::string_view key);
    static void clearAllEffectExcept(const std::vector<std::string>& files);
    static void clearAllEffect() { clearAllEffectExcept({}); }
    static void clearEffect() { clearAllEffect(); }

    /// Each gives an audio id, or -1. The "force" forms don't consult the effect switch.
    static int playEffect(std::string_view key, bool loop = false, float volume = 1);
    static int playEffectForce(std::string_view key, bool loop = false, float volume = 1);
    static int playEffectByIndex(int index, bool loop = false, float volume = 1);
    static int playEffectForceByIndex(int index, bool loop = false, float volume = 1);
    static void stopEffect(int audioId);
    static void pauseEffect(int audioId);
    static void resumeEffect(int audioId);
    /// The "all" forms spare the music.
    static void stopAllEffect();
    static void stopAllEffectExcept(std::vector<int> audioIds);
    static void pauseAllEffect();
    static void resumeAllEffect();
    static bool isEffectPlaying(int audioId);
    static bool isEffectPaused(int audioId);
    static bool isEffectPlayingOrPaused(int audioId);

    /// Returns the key for `breakEffectVolumeFade`.
    static std::string setEffectVolumeFadeTo(int audioId, float duration, float volume, float delay = 0,
                                             bool stopAtEnd = false, std::function<void()> onDone = {});
    static std::string stopEffectFadeOut(int audioId, float duration, float delay = 0,
                                         std::function<void()> onDone = {});
    /// Leaves the sound playing at its present volume; `onDone` never runs.
    static void breakEffectVolumeFade(const std::string& key);

    // ---- Advertisements, more games and rating ----

    /// In design points. Negative positions and sizes of 0 are placement codes, and go to the host unchanged.
    static void showAds(const std::string& unitId, char type, int x, int y, int width, int height,
                        KXAlignment alignment = KXAlignment::Viewport, Vec2 offset = {});
    static void hideAds();
    static int getAdsLastPosY();
    static bool isAdsVisible();
    static bool isAdsReallyVisible();
    static Size getAdsSize(char type);
    static void prepareAdsFullScreen(const std::string& text);
    static void showAdsFullScreen();
    static void setAdsDisabled(bool disabled);
    static bool isAdsDisabled();

    static void showChartboost(KXChartboostLocation location);
    /// Shows on every `n`-th call, or when forced.
    static void showChartboost(int n, bool force, bool secondForce, KXChartboostLocation location);
    static void showChartboostOnAppStartup(bool skip, bool force, bool secondForce, int n);
    static void showChartboostOnAppResume(bool force, bool secondForce, int n);
    /// Spares the first play of an installation, and ignores repeats within three seconds.
    static void showChartboostOnPlayButton(bool, bool force, bool secondForce, int n);
    static bool isInterstitialReady(KXChartboostLocation);
    static void setChartboostParentControlEnabled();
    static void showTavroCrossInterstitial();

    static bool isOfferwallReady();
    static void showOfferwall();
    static void checkOfferwallRewardOnStartup();

    static void showMoreGameButton(int x, int y, int width, int height, const std::string& appId,
                                   const std::string& link, KXAlignment alignment, char type);
    static void hideMoreGameButton();
    static void setMoreGameFolder(const std::string& folder);
    static void showMoreGameDialog(const std::string& appId, const std::string& link);
    static void setMoreGameDialogClickCallbackEnabled(bool enabled);
    static void setMoreGameEventCallbackEnabled();
    static bool isMoreGameEnabled();
    static void updateMoreGameData(const std::string& data, bool flag, const std::string& appId);

    static void callRating(bool prompt, const std::string& lead, const std::string& message,
                           const std::string& storeLink, bool flag);
    static void checkRatingOnStartup(const std::string& lead, const std::string& message, const std::string& storeLink,
                                     bool flag);
    static void firstTimeRating(const std::string& lead, const std::string& message, const std::string& storeLink);
    static void promptForRating(const std::string& lead, const std::string& message, const std::string& storeLink,
                                bool flag);
    static void setRateClickCallbackEnabled(bool enabled);

    static std::string getPlatformStoreName();
    static std::string getTavroChannel();

    // ---- Dialogs, sharing, media and analytics. A `const char*` may be null, for "none". ----

    /// Ends the pending callback.
    static void showMessage(const std::string& message);
    static void showMessage(const char* title, const std::string& message);
    static void showMessageYesNo(const std::string& text, int value, ActionCallback callback);
    static void showMessageYesNo(const char* title, const std::string& message, int value, ActionCallback callback);
    static void showMessage3Button(const std::string& text, int value, ActionCallback callback);
    static void showMessage3Button(const char* title, const std::string& message, const std::string& button1,
                                   const char* button2, const char* button3, int value, ActionCallback callback);
    static void showAwardDialog(const std::string& first, const std::string& second);
    static void showForParentDialog(const std::string& appId, const std::string& link);
    static void showVerificationDialog(int number);

    static void openURL(const std::string& link);
    static void openAlbumPage(const char* link = nullptr);
    static void sendEMail(const std::string& recipient, const std::string& subject = {}, const std::string& body = {},
                          const std::string& attachment = {});
    static void facebookUploadPhoto(const std::string& photo, const std::string& message, const std::string& appId);
    static void sharePhoto(const std::string& photo, const std::string& message, const std::string& appId);
    static void richSharePhoto(const std::string& photo, const std::string& message, const std::string&,
                               const std::string&);

    /// The callback runs when the video has ended or was skipped. Rectangles are in design points.
    static void playVideo(const std::string& file, ActionCallback callback, const std::string& skipImage = {},
                          const Rect& skipRect = {}, const Rect& secondRect = {});
    static void showARCamera(int value, const std::string& text, bool flag1, bool flag2, bool flag3, bool flag4,
                             ActionCallback callback, bool flag5 = false, const std::string& extra = {});
    static void selectPhotoFromDeviceAlbum(int value, ActionCallback callback, bool flag);
    static void selectPhotoFromDeviceCamera(int value, ActionCallback callback, bool flag);
    static void talkingStartRecord(float a, float b, float c, bool flag, float e, int value, ActionCallback callback);
    static void talkingStopRecord();
    static void talkingStartPlayLast(float x, int value, ActionCallback callback);
    static void talkingStopPlaying(bool flag);

    static void clearAllLocalNotifications();
    static void addLocalNotification(const std::string& message, float seconds, bool flag,
                                     const std::string& extra = {});
    static void umengEvent(const std::string& name, const std::vector<std::string>& arguments = {});
    static void umengEvent0(const std::string& name) { umengEvent(name); }
    static void umengEvent1(const std::string& name, const std::string& argument) { umengEvent(name, {argument}); }
    static void umengEvent1(const std::string& name, const char* argument);
    static void playVibrateEffect();
    static void playUIImpactFeedback(int style);

    // ---- Device facts and permissions ----

    static bool isNetworkAvailable();
    static bool isWifiNetworkAvailable();
    static const std::string& getDeviceType();
    static bool isIPhone5();
    static bool isSmallScreen();
    static bool isLowPerformanceDevice();
    static bool isIosLowPerformanceDevice();
    static bool isIosLowPerformanceDeviceIPad2();
    static bool isIosLowPerformanceDeviceIPad2Mini1();
    static float getDeviceOSVersion() { return 0; }
    static std::string getDeviceOSFullname();
    static std::string getAnalyticsDeviceType();
    static std::string getDeviceOrientation() { return "0"; }
    static std::string getStatusBarOrientation() { return "0"; }
    static bool isIosRetina() { return true; }
    static int getIOSDisplayScaleTimes() { return 1; }
    static std::string getSystemLanguage() { return "EN"; }
    static std::string getLocalizedString(const std::string& key);
    static int getSystemUptime();
    /// True if the host consumed the key.
    static bool backPressed();

    static std::string permission2Str(const Permissions& permissions);
    static Permissions str2Permission(std::string_view text);
    static bool hasAndroidPermission(const Permissions& permissions);
    static bool hasAndroidPermission(AndroidPermission permission);
    /// The result arrives as kAndroidPermissionEvent.
    static void requestAndroidPermission(const Permissions& permissions);
    static void requestAndroidPermission(AndroidPermission permission);

    // ---- Files ----

    static bool fileExists(std::string_view path);
    static std::vector<std::string> createFileList(const std::string& prefix, int count, int first, int width);
    static void deleteFileList(std::vector<std::string>& list) { list.clear(); }
    /// ("a/", 7, 3) gives "a/007.png".
    static std::string createFileName(const std::string& prefix, int number, int width,
                                      const std::string& extension = ".png");
    /// ("a/", 1, 2, 2) gives "a/01-02.png".
    static std::string createFileNameSuffix(const std::string& prefix, int a, int b, int width);
    /// 0 on success.
    static int deleteFile(const std::string& path);
    /// Replaces the target whole or not at all.
    static bool copyFile(const std::string& source, const std::string& target);
    /// Creates the sub-folder. The path ends in "/".
    static std::string getWritableFolderPath(const std::string& subFolder = {});
    static std::string getCachesFolderPath(const std::string& subFolder = {});
    static std::string getTemporaryFolderPath();
    /// Appends paths to `files`, then orders the whole list.
    static void getFolderFiles(const std::string& folder, std::vector<std::string>& files, const std::string& suffix,
                               FileOrder order = FileOrder::AsFound);

    // ---- Screenshots: only the last one is kept ----

    /// An empty `rect` is the visible area. With `frameSize` the picture has the frame's pixels, not one per point.
    static Texture* captureScreen(Node* node, Rect rect, bool frameSize);
    static Texture* captureScreen(Node* node, bool frameSize);
    /// The same, for a screenshot that is only saved: it makes no texture of it, which would take as much memory again.
    static void takeScreenShot(Node* node, bool frameSize);
    static Texture* captureScreenFromRender(RenderTexture* target);
    static Texture* captureScreenFromFile(const std::string& file);
    static Image* getLastScreenShotImage();
    static Texture* getLastScreenShotTexture();
    static void releaseLastScreenShot();
    static bool saveLastScreenShot(const std::string& file, bool jpg, bool unblend);
    /// Saves into the temporary folder; gives the path, or "" on failure.
    static std::string saveLastScreenShot(bool jpg, bool unblend);
    static void saveLastScreenShotToSystemAlbum(const std::string& album, bool jpg, bool unblend);

    /// True only while a capture draws its node; clipping layers then clip in the capture's space.
    static bool s_isCaptureScreen;
    /// Whether the last capture was in frame pixels.
    static bool s_isCaptureScreenFrameSize;
    /// Where the node stood during the last capture.
    static Vec2 s_isCaptureScreenOffset;

    // ---- Design points and frame pixels ----

    static int design2RuntimeX(float x, KXAlignment alignment = KXAlignment::Viewport);
    static int design2RuntimeY(float y, KXAlignment alignment = KXAlignment::Viewport);
    static int design2RuntimeW(float width);
    static int design2RuntimeH(float height);
    static float runtime2DesignW(float width);
    static float runtime2DesignH(float height);

    // ---- Time and chance ----

    static int64_t millisecond();
    static std::string getSystemYMD();
    static std::string getSystemYMDHMS();
    static void randomize();
    /// 0 to n - 1; 0 when n is 0.
    static int randomInt(int n);
    /// True if more than `milliseconds` have passed since the key was last accepted. Keys are process-wide.
    static bool canClick(const std::string& key, int milliseconds);
    /// The same test on a time that the caller keeps.
    static bool passThrottle(int64_t& lastAccepted, int milliseconds);

    // ---- Strings: a std::string variable is edited in place, anything else gives an edited copy ----

    static bool equals(std::string_view a, std::string_view b) { return a == b; }
    static bool startWith(std::string_view text, std::string_view prefix) { return text.starts_with(prefix); }
    static bool endWith(std::string_view text, std::string_view suffix) { return text.ends_with(suffix); }
    /// The first occurrence only; false if there is none.
    static bool replace(std::string& text, std::string_view from, std::string_view to);
    [[nodiscard]] static std::string replace(std::string_view text, std::string_view from, std::string_view to);
    static bool replaceAll(std::string& text, std::string_view from, std::string_view to);
    [[nodiscard]] static std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);
    /// Appends the number, zero-padded to `width` digits.
    static void stringAddInt(std::string& text, int number, int width = 1);
    [[nodiscard]] static std::string stringAddInt(std::string_view text, int number, int width = 1);

    /// ("menu_opened.png", "_") gives "menu.png".
    static std::string removeFileSuffix(std::string_view file, std::string_view suffix);
    /// ("menu_x.png", "_", "opened") gives "menu_opened.png".
    static std::string addFileSuffix(std::string_view file, std::string_view separator, std::string_view suffix);
    static std::string addFileSuffix(std::string_view file, std::string_view separator, int suffix);
    static std::string getFilePath(std::string_view path);
    static std::string getFileName(std::string_view path);
    /// "a/007.png" gives 7; -1 without a folder or an extension.
    static int getFileNameNo(std::string_view path);

    /// Appends the pieces. A run of separators counts as one; only a leading one gives an empty piece.
    static void split(std::string_view text, std::string_view separator, std::vector<std::string>& out);
    /// Appends the numbers of "3,12,5".
    static void parseIntString(std::string_view text, std::vector<int>& out);
    /// Reads "{x,y}"; without a comma `x` and `y` keep their values.
    static void parsePositionCString(const char* text, float& x, float& y) { parsePositionString(text, x, y); }
    static void parsePositionString(std::string_view text, float& x, float& y);
    /// Reads "red|green|blue"; black when a field is missing.
    static Color3B parseColorString(std::string_view text);

    // ---- Geometry ----

    static constexpr float radianToDegree(float radians) { return radians * 57.29578f; }
    static constexpr float degreeToRadian(float degrees) { return degrees * 0.017453292f; }
    /// The slope of the line through both points, -π/2 to π/2.
    static float twoPointRadian(Vec2 a, Vec2 b);
    /// The direction from `b` to `a`, counter-clockwise from the x axis, 0 to 2π; π when they are equal.
    static float twoPointRadianNormal(Vec2 a, Vec2 b);
    static float twoPointDegreeNormal(Vec2 a, Vec2 b);
    /// The smaller angle between two directions, 0 to 180.
    static float subDegree(float a, float b);
    /// Scales about the centre.
    static void zoomRect(Rect& rect, float factor);
    static std::unique_ptr<PointArray> clonePointArray(const PointArray& points);
    static void clearPointArray(PointArray& points) { points.clear(); }
    static void releasePointArray(std::unique_ptr<PointArray>& points) { points.reset(); }

    // ---- Bézier path files: each gives one list for each curve of the file ----

    static std::vector<std::vector<BezierPathElement>> preReadBezierPlist(const std::string& file);
    static std::vector<PointArray> readBezierPonitsFromPlist(const std::string& file, float step, int samples);
    /// A placement, then one move of `duration` seconds for each segment.
    static std::vector<std::vector<RefPtr<Action>>> readBezierActionPlist(const std::string& file, float duration,
                                                                          bool closed);
    /// Appends points about `step` apart, from `p0` up to but without `p3`. `samples` chords estimate the length.
    static void getPointVector(PointArray& out, Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float step, int samples);

    // ---- Nodes ----

    static Rect calculateAABBInWorld(const Node* node);
    static Rect combineAABBInWorld(const Rect& rect, const Node* node);
    /// The list ends at its first null.
    static Rect combineAABBInWorld(const std::vector<const Node*>& nodes);
    /// The node and all its ancestors are visible; true for null.
    static bool isVisibleInParent(const Node* node);
    /// Both searches try a node's own children before they descend.
    static Node* findChildByTag(Node* node, int tag);
    static Node* findChildByNameStartWith(Node* node, std::string_view prefix);
    static Vec2 getNodeToWorldScale(const Node* node);
    static float getNodeToWorldRotation(const Node* node);
    static Vec2 getNodeToWorldRotationXY(const Node* node);
    /// Moves the anchor and not the picture; for unrotated nodes.
    static void setNodeAnchorPoint(Node* node, Vec2 anchor);
    /// The same under any transform.
    static void setNodeAnchorPoint2(Node* node, Vec2 anchor);
    /// Replaces the running scene, through a fade unless `fadeSeconds` is 0.
    static void showScene(Scene* scene, float fadeSeconds = 0);
    /// The system is named after its file. Null when the file is missing.
    static ParticleSystem* playParticle(const std::string& file, Node* parent, int z = 0, bool autoRemove = true,
                                        bool centre = true, Vec2 position = {}, float scale = 1, float rotation = 0);

private:
    friend class KXUtilsTimer;

    static void handOffAnswer();
    static void resetBridge();
    static void resetSound();
    static void resetAds();
    static void resetClickThrottle();

    /// The permissions of the last request.
    static Permissions permissionListCache;
};

}  // namespace tavvy
