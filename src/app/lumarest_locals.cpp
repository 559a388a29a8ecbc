/*
 * Declares two script functions, sendmail and getuserinfo, and two global strings, dbver and
 * progver, under one library name. RegisterLumarestLocals gives the caller a dispatcher that picks
 * the function by name, and a declarer that runs Declare. Both lambdas hold `state` by reference,
 * so the AppState must outlive the registration.
 */
#include "app/lumarest_locals.h"

#include "app/app_state.h"
#include "app/mail_fields.h"
#include "engine/array_text.h"
#include "engine/function_holder.h"

namespace app {
namespace {

constexpr char kLibrary[] = "lumarest_locals";
constexpr char kProgramVersion[] = "0.18a";
constexpr char kSendMailParams[] = "string to,string from,string what,string subject,string host,string user";
constexpr char kLocalsFailed[] = "Error during script execution [lumarest locals].";

void Declare(kivo::TFunctionHolder& holder, const AppState& state) {
  kivo::TVarHandler& global = holder.GlobalScope();
  kivo::DeclareStringVar(global, "dbver", state.db.Version());
  kivo::DeclareStringVar(global, "progver", kProgramVersion);
  kivo::DeclareStaticFunction(holder, "sendmail", kLibrary).Params = kSendMailParams;
  kivo::DeclareStaticFunction(holder, "getuserinfo", kLibrary).Params = "";
}

void SendMail(kivo::TVarHandler& arguments, const AppState& state, const DirectMail& send) {
  // Positions count from 1 and follow kSendMailParams: to, from, what (which becomes the body),
  // subject, host, user. Each one passes through state.Text before it is stored.
  auto text = [&](int position) { return state.Text(kivo::ParamString(arguments, position)); };
  MailFields fields;
  fields.to = text(1);
  fields.from = text(2);
  fields.body = text(3);
  fields.subject = text(4);
  fields.host = text(5);
  fields.userName = text(6);
  // The character set and encoding are fixed here, so a script cannot choose them, and the mail
  // goes out without attachments.
  fields.charSet = QStringLiteral("windows-1250");
  fields.encoding = TextEncoding::k8Bit;
  send(fields);
}

// Host, e-mail and name, as the settings hold them now.
std::string UserInfo(const Settings& settings) {
  std::string info = kivo::ArrayCreate({2});
  kivo::ArraySet(info, settings.smtpHost, {0});
  kivo::ArraySet(info, settings.smtpEmail, {1});
  kivo::ArraySet(info, settings.smtpName, {2});
  return info;
}

}  // namespace

void RegisterLumarestLocals(kivo::TStaticCaller& caller, AppState& state, DirectMail send) {
  caller.RegisterLibraryObject(
      kLibrary,
      [&state, send = std::move(send)](kivo::TVarHandlerStack&, kivo::TFunctionHolder&,
                                       kivo::TVarHandler& arguments, const std::string& name,
                                       kivo::TResultHandler& result) {
        try {
          // Any name other than these two does nothing and leaves `result` untouched.
          if (name == "sendmail") {
            SendMail(arguments, state, send);
          } else if (name == "getuserinfo") {
            kivo::ResultStringArray(result, UserInfo(state.settings));
          }
        } catch (const std::exception&) {
          // Every std::exception from either call ends in this one dialog. The script gets no
          // result and the exception's own text is dropped.
          state.dialogs.Show(MessageKind::Error, kLocalsFailed);
        }
      },
      [&state](kivo::TFunctionHolder& holder) { Declare(holder, state); });
}

}  // namespace app
