/*
 * Maps the script members of a media player onto a ScriptMediaPlayer widget. Small templates turn
 * a player method, or a button chosen at compile time, into a function that takes a MemberCall.
 * Named aliases give each instantiation a name the table can use. Each function casts the call's
 * object to ScriptMediaPlayer and does nothing when it is not one, and NewMediaplayer makes the
 * widget and routes failures of its own commands to the same error report.
 */
#include "engine/messages.h"
#include "gui_bridge/core/error_codes.h"
#include "gui_bridge/core/registrator.h"
#include "gui_bridge/core/text_conversion.h"
#include "gui_bridge/kinds/kind_tables.h"
#include "gui_bridge/kinds/shared_members.h"
#include "gui_bridge/widgets/script_media_player.h"

// Media players. Every failure inside one of their member calls is reported as 505 by the
// bridge's dispatch.
namespace gui_bridge {
namespace {

using Button = ScriptMediaPlayer::Button;

// Runs a player command that takes no arguments; any arguments the script passed are not read.
template <void (ScriptMediaPlayer::*Command)()>
void Run(const MemberCall& call) {
  if (auto* player = call.As<ScriptMediaPlayer>()) (player->*Command)();
}

// Passes the call's first argument, read as bool, to the chosen player setter.
template <void (ScriptMediaPlayer::*Set)(bool)>
void SetFlag(const MemberCall& call) {
  if (auto* player = call.As<ScriptMediaPlayer>()) (player->*Set)(call.Bool(1));
}

// The button is fixed at compile time, so each visiblebuttons member gets its own function while
// sharing this one body.
template <Button B>
void ShowButton(const MemberCall& call) {
  if (auto* player = call.As<ScriptMediaPlayer>()) player->setButtonVisible(B, call.Bool(1));
}

// Same pattern as ShowButton, for the enabledbuttons members.
template <Button B>
void EnableButton(const MemberCall& call) {
  if (auto* player = call.As<ScriptMediaPlayer>()) player->setButtonEnabled(B, call.Bool(1));
}

void SetDeviceType(const MemberCall& call) {
  // The integer is passed on unchanged; its meaning is left to setDeviceType.
  if (auto* player = call.As<ScriptMediaPlayer>()) player->setDeviceType(call.Int(1));
}

void SetDisplay(const MemberCall& call) {
  auto* player = call.As<ScriptMediaPlayer>();
  if (!player) return;
  // Argument 1 is looked up by its raw bytes as a container name. An empty result means no such
  // container: kInvalidDisplay is reported and the player keeps its current display. A found
  // result is passed on even when the widget it holds is null.
  const std::optional<QWidget*> display = call.bridge.FindContainer(call.Bytes(1));
  if (!display) {
    engine::ReportError(kInvalidDisplay);
    return;
  }
  player->setDisplay(*display);
}

void GetFileName(const MemberCall& call) {
  // The name is turned back through FileNameFromQt and stored with engine::ResultString, the
  // reverse of SetFileName's call.FileName, rather than returned as Qt text.
  if (auto* player = call.As<ScriptMediaPlayer>())
    engine::ResultString(call.result, FileNameFromQt(player->fileName()));
}

void SetFileName(const MemberCall& call) {
  if (auto* player = call.As<ScriptMediaPlayer>()) player->setFileName(call.FileName(1));
}

void GetFrames(const MemberCall& call) {
  // Returns the player's frames setting, the step size used by step and back.
  if (auto* player = call.As<ScriptMediaPlayer>()) call.Return(player->frames());
}

void SetFrames(const MemberCall& call) {
  if (auto* player = call.As<ScriptMediaPlayer>()) player->setFrames(call.Int(1));
}

void GetMediaPosition(const MemberCall& call) {
  // The position is cast to std::int32_t before it is returned.
  if (auto* player = call.As<ScriptMediaPlayer>()) call.Return(static_cast<std::int32_t>(player->position()));
}

void SetMediaPosition(const MemberCall& call) {
  // Setting the position seeks the player rather than storing a value.
  if (auto* player = call.As<ScriptMediaPlayer>()) player->seek(call.Int(1));
}

// Each alias names one template instantiation, so the table below can list it like a plain
// function.
constexpr auto SetShareable = SetFlag<&ScriptMediaPlayer::setShareable>;
constexpr auto SetAutoEnable = SetFlag<&ScriptMediaPlayer::setAutoEnable>;
constexpr auto SetAutoOpen = SetFlag<&ScriptMediaPlayer::setAutoOpen>;
constexpr auto SetAutoRewind = SetFlag<&ScriptMediaPlayer::setAutoRewind>;
// Each of these commands ignores the call's arguments and runs the named player method.
constexpr auto Play = Run<&ScriptMediaPlayer::play>;
constexpr auto Stop = Run<&ScriptMediaPlayer::stop>;
constexpr auto Pause = Run<&ScriptMediaPlayer::pause>;
constexpr auto Open = Run<&ScriptMediaPlayer::open>;
constexpr auto Close = Run<&ScriptMediaPlayer::close>;
constexpr auto Step = Run<&ScriptMediaPlayer::step>;
constexpr auto Back = Run<&ScriptMediaPlayer::back>;
constexpr auto Previous = Run<&ScriptMediaPlayer::previous>;
constexpr auto Next = Run<&ScriptMediaPlayer::next>;
constexpr auto StartRecording = Run<&ScriptMediaPlayer::startRecording>;
constexpr auto Eject = Run<&ScriptMediaPlayer::eject>;
constexpr auto Save = Run<&ScriptMediaPlayer::save>;
constexpr auto PauseOnly = Run<&ScriptMediaPlayer::pauseOnly>;
constexpr auto Resume = Run<&ScriptMediaPlayer::resume>;
constexpr auto Rewind = Run<&ScriptMediaPlayer::rewind>;

// clang-format off
constexpr Member kMediaplayerMembers[] = {
    shared::kCursor,
    {".devicetype", "int devicetype", "none;Sets device type of mediaplayer object.", SetDeviceType},
    shared::kAlign,
    {".shareable", "bool value", "none;If mediaplayer is shareable you can play different media in more mediaplyers at same time.", SetShareable},
    {".autoenable", "bool value", "none;Sets autoenable property of mediaplayer.", SetAutoEnable},
    {".autoopen", "bool value", "none;Sets autoopen property of mediaplayer.", SetAutoOpen},
    {".autorewind", "bool value", "none;Sets autorewind property of mediaplayer.", SetAutoRewind},
    {".display", "string controlname", "none;Sets display object of mediaplayer. You can assign only panel or form as display object of mediaplayer.", SetDisplay},
    {".visiblebuttons.play", "bool value", "none;Sets visibility of desired mediplayer button.", ShowButton<Button::kPlay>},
    {".visiblebuttons.pause", "bool value", "none;Sets visibility of desired mediplayer button.", ShowButton<Button::kPause>},
    {".visiblebuttons.stop", "bool value", "none;Sets visibility of desired mediplayer button.", ShowButton<Button::kStop>},
    {".visiblebuttons.next", "bool value", "none;Sets visibility of desired mediplayer button.", ShowButton<Button::kNext>},
    {".visiblebuttons.prev", "bool value", "none;Sets visibility of desired mediplayer button.", ShowButton<Button::kPrev>},
    {".visiblebuttons.step", "bool value", "none;Sets visibility of desired mediplayer button.", ShowButton<Button::kStep>},
    {".visiblebuttons.back", "bool value", "none;Sets visibility of desired mediplayer button.", ShowButton<Button::kBack>},
    {".visiblebuttons.record", "bool value", "none;Sets visibility of desired mediplayer button.", ShowButton<Button::kRecord>},
    {".visiblebuttons.eject", "bool value", "none;Sets visibility of desired mediplayer button.", ShowButton<Button::kEject>},
    {".enabledbuttons.play", "bool value", "none;Sets if desired button of mediaplyer is enabled or no.", EnableButton<Button::kPlay>},
    {".enabledbuttons.pause", "bool value", "none;Sets if desired button of mediaplyer is enabled or no.", EnableButton<Button::kPause>},
    {".enabledbuttons.stop", "bool value", "none;Sets if desired button of mediaplyer is enabled or no.", EnableButton<Button::kStop>},
    {".enabledbuttons.next", "bool value", "none;Sets if desired button of mediaplyer is enabled or no.", EnableButton<Button::kNext>},
    {".enabledbuttons.prev", "bool value", "none;Sets if desired button of mediaplyer is enabled or no.", EnableButton<Button::kPrev>},
    {".enabledbuttons.step", "bool value", "none;Sets if desired button of mediaplyer is enabled or no.", EnableButton<Button::kStep>},
    {".enabledbuttons.back", "bool value", "none;Sets if desired button of mediaplyer is enabled or no.", EnableButton<Button::kBack>},
    {".enabledbuttons.record", "bool value", "none;Sets if desired button of mediaplyer is enabled or no.", EnableButton<Button::kRecord>},
    {".enabledbuttons.eject", "bool value", "none;Sets if desired button of mediaplyer is enabled or no.", EnableButton<Button::kEject>},
    shared::kCreate,
    shared::kFree,
    shared::kRefresh,
    shared::kParent,
    {".onnotify", "function value", "none;Registers what happends after mediaplayer notify state occured.", Bind<Event::kNotify, 1>},
    shared::kGleft,
    shared::kGtop,
    shared::kGwidth,
    shared::kGheight,
    shared::kHandle,
    shared::kSleft,
    shared::kPos,
    shared::kSwidth,
    shared::kSheight,
    {".gfilename", "", "string;Returns mediaplayer filename property.", GetFileName},
    {".sfilename", "string filename", "none;Sets mediaplayer filename property.", SetFileName},
    {".gframes", "", "int;Returns count of frames of mediaplyer. (specifies the number of frames moved forward or backward)", GetFrames},
    {".sframes", "int value", "none;Specifies the number of frames moved forward or backward.", SetFrames},
    {".gposition", "", "int;Returns position of mediaplayer.", GetMediaPosition},
    {".sposition", "int value", "none;Sets position of mediaplayer to value.", SetMediaPosition},
    shared::kGvisible,
    shared::kSvisible,
    {".genabled", "", "none;Returns enabled property of object.", shared::GetEnabled},
    {".senabled", "bool value", "bool;Sets enabled property of object.", shared::SetEnabled},
    {".play", "", "none;.Starts mediaplayer media playing process.", Play},
    {".stop", "", "none;.Stops mediaplayer media playing process.", Stop},
    {".pause", "", "none;.Pauses mediaplayer media playing process.", Pause},
    {".open", "", "none;.Opens mediaplyer.", Open},
    {".close", "", "none;Closes mediaplayer.", Close},
    {".step", "", "none;Moves forward a number of frames (determined by the Frames property) in the currently loaded medium.", Step},
    {".back", "", "none;Steps backward a number of frames (determined by the value of the Frames property) in the currently loaded medium.", Back},
    {".previous", "", "none;Moves to the beginning of the previous track of the currently loaded medium.", Previous},
    {".next", "", "none;Moves to the beginning of the next track of the currently loaded medium.", Next},
    {".startrecording", "", "none;Starts recoring in mediaplayer.", StartRecording},
    {".eject", "", "none;Ejects mediaplayer media.", Eject},
    {".save", "", "none;If the device is already paused when PauseOnly is called, the device will remain paused.", Save},
    {".pauseonly", "", "none;Pauses only mediaplayer.", PauseOnly},
    {".resume", "", "none;Resumes playing mediaplayer media.", Resume},
    {".rewind", "", "none;Rewinds mediaplayer media.", Rewind},
};
// clang-format on

}  // namespace

// The span covers a constexpr table, valid for the whole program.
std::span<const Member> MediaplayerMembers() {
  return kMediaplayerMembers;
}

QObject* NewMediaplayer() {
  // With the player as the connection's context, the error handler below is disconnected when the
  // player is destroyed.
  auto* player = new ScriptMediaPlayer;
  // A command from the player's own buttons fails as the same member call would.
  QObject::connect(player, &ScriptMediaPlayer::commandFailed, player,
                   [] { engine::ReportError(kMediaPlayerError); });
  return player;
}

}  // namespace gui_bridge
