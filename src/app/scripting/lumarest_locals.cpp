/*
 * Registers lumarest_locals as an object library with two callbacks. The declaring callback adds
 * the string variables dbver and progver and the functions sendmail and getuserinfo. The calling
 * callback dispatches by function name: sendmail builds MailFields from the six string parameters
 * and hands them to the DirectMail given at registration, and getuserinfo returns a string array
 * read from the current settings. Any std::exception raised during a call is shown as an error
 * message and is not passed on to the script.
 */
#include "app/scripting/lumarest_locals.h"

#include "app/app_state.h"
#include "app/mail/mail_fields.h"
#include "engine/array_text.h"
#include "engine/function_holder.h"

namespace app {
namespace {

constexpr char kLibrary[] = "lumarest_locals";
constexpr char kProgramVersion[] = "0.18a";
constexpr char kSendMailParams[] = "string to,string from,string what,string subject,string host,string user";
constexpr char kLocalsFailed[] = "Error during script execution [lumarest locals].";

void Declare(engine::TFunctionHolder& functions, engine::TVarHandler& global, const AppState& state) {
  // dbver is read from the database when the declaration runs, not on each use.
  engine::DeclareStringVar(global, "dbver", state.db.Version());
  engine::DeclareStringVar(global, "progver", kProgramVersion);
  engine::DeclareStaticFunction(functions, "sendmail", kLibrary).Params = kSendMailParams;
  engine::DeclareStaticFunction(functions, "getuserinfo", kLibrary).Params = "";
}

void SendMail(engine::TVarHandler& arguments, const AppState& state, const DirectMail& send) {
  // Parameter n is read through state.Text; positions 1 to 6 follow kSendMailParams: to, from,
  // body, subject, host, user.
  auto text = [&](int position) { return state.Text(engine::ParamString(arguments, position)); };
  MailFields fields;
  fields.to = text(1);
  fields.from = text(2);
  fields.body = text(3);
  fields.subject = text(4);
  fields.host = text(5);
  fields.userName = text(6);
  // Every mail sent from a script uses this character set and 8-bit encoding, whatever the
  // settings hold.
  fields.charSet = QStringLiteral("windows-1250");
  fields.encoding = TextEncoding::k8Bit;
  send(fields);
}

// Host, e-mail and name, as the settings hold them now.
std::string UserInfo(const Settings& settings) {
  std::string info = engine::ArrayCreate({2});
  // Host at index 0, e-mail at 1, name at 2.
  engine::ArraySet(info, settings.smtpHost, {0});
  engine::ArraySet(info, settings.smtpEmail, {1});
  engine::ArraySet(info, settings.smtpName, {2});
  return info;
}

}  // namespace

void RegisterLumarestLocals(engine::TStaticCaller& caller, AppState& state, DirectMail send) {
  caller.RegisterLibraryObject(
      kLibrary,
      [&state, send = std::move(send)](engine::RunContext&, engine::TVarHandler& arguments,
                                       const std::string& name, engine::TResultHandler& result) {
        try {
          // A name other than these two does nothing and leaves the result untouched.
          if (name == "sendmail") {
            SendMail(arguments, state, send);
          } else if (name == "getuserinfo") {
            engine::ResultStringArray(result, UserInfo(state.settings));
          }
        } catch (const std::exception&) {
          state.dialogs.Show(MessageKind::Error, kLocalsFailed);
        }
      },
      [&state](engine::TFunctionHolder& functions, engine::TVarHandler& global) {
        Declare(functions, global, state);
      });
}

}  // namespace app
