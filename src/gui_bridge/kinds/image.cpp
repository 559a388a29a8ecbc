/*
 * Gives image components their members and factory. The layout and mouse members come from the
 * shared set, and .gleft uses the shared getter directly. The picture members pass the first
 * argument as a file-system file name to ScriptImage, and the flag setters pass a bool. Each
 * member acts only when the component is a ScriptImage.
 */
#include "gui_bridge/kinds/kind_tables.h"
#include "gui_bridge/kinds/shared_members.h"
#include "gui_bridge/widgets/script_image.h"

// Images. A file that is no picture, or a save that fails, ends the call with nothing changed.
namespace gui_bridge {
namespace {

void SetImageAutoSize(const MemberCall& call) {
  // Argument 1 is read as a bool and forwarded unchanged.
  if (auto* image = call.As<ScriptImage>()) image->setAutoSize(call.Bool(1));
}

void SetStretch(const MemberCall& call) {
  if (auto* image = call.As<ScriptImage>()) image->setStretch(call.Bool(1));
}

void SetTransparent(const MemberCall& call) {
  if (auto* image = call.As<ScriptImage>()) image->setTransparent(call.Bool(1));
}

void SetCenter(const MemberCall& call) {
  if (auto* image = call.As<ScriptImage>()) image->setCentered(call.Bool(1));
}

void SavePicture(const MemberCall& call) {
  // The script gets no result either way.
  if (auto* image = call.As<ScriptImage>()) image->save(call.FileName(1));
}

void LoadPicture(const MemberCall& call) {
  // The name arrives as file-system bytes, not converted with the text code page.
  if (auto* image = call.As<ScriptImage>()) image->load(call.FileName(1));
}

// clang-format off
constexpr Member kImageMembers[] = {
    shared::kCursor,
    shared::kCreate,
    shared::kFree,
    shared::kRefresh,
    shared::kAlign,
    shared::kParent,
    shared::kOnclick,
    shared::kOnrclick,
    shared::kOnmousemove,
    {".gleft", "", "none;Returns last value of object left property.", shared::GetLeft},
    shared::kGetmy,
    shared::kGetmx,
    shared::kGtop,
    shared::kGwidth,
    shared::kGheight,
    shared::kSurfaceHandle,
    shared::kSleft,
    shared::kPos,
    shared::kStop,
    shared::kSwidth,
    shared::kSheight,
    shared::kGvisible,
    shared::kSvisible,
    shared::kGenabled,
    shared::kSenabled,
    {".sautosize", "bool value", "none;Sets autosize property of object.", SetImageAutoSize},
    {".stretch", "bool value", "none;Sets stretch property of object.", SetStretch},
    {".transparent", "bool value", "none;Sets transparent property of object.", SetTransparent},
    {".center", "bool value", "none;Specifies if image is centered or not.", SetCenter},
    {".picture.savetofile", "string filename", "none;Saves a picture from image object.", SavePicture},
    {".picture.loadfromfile", "string filename", "none;Loads a picture into image object.", LoadPicture},
};
// clang-format on

}  // namespace

// The span views a static array, so the member numbers stay fixed for the whole program.
std::span<const Member> ImageMembers() {
  return kImageMembers;
}

QObject* NewImage() {
  // Created without a parent; .parent places it later.
  return new ScriptImage;
}

}  // namespace gui_bridge
