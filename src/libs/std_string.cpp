/*
 * String handling, dialogs, and loading and saving text files go to scripts as the std_string
 * table. Some handlers read a string argument through SharedString, a pointer-like handle, and
 * others through String, which gives a std::string. Dialogs go through the call's host. Positions,
 * lengths and scan starts pass unchanged to the string helpers, which decide the indexing base and
 * the out-of-range cases.
 */
#include "common/text_file.h"
#include "common/text_ops.h"
#include "libs/library_table.h"
#include "libs/std_parts.h"
#include "libs/string_functions.h"

namespace libs {
namespace {

constexpr char kLibrary[] = "std_string";

constexpr LibraryFunction kFunctions[] = {
    {"showmessage", "string value", "none;Displays a message box with an OK button.",
     [](LibraryCall& c) {
       // The none result is set before the host shows the message, so it is already in place when
       // the host call runs.
       ResultNone(c.result);
       c.host().ShowMessage(c.String(1));
     }},
    {"inputbox", "string formtitle,string description,string default",
     "string;Displays an input dialog box that lets the user enter a string. Result is a entered string.",
     [](LibraryCall& c) {
       // Reading title and description into locals fixes the fetch order 1, 2, 3, since C++ leaves
       // the order of function-argument evaluation unspecified.
       const std::string title = c.String(1);
       const std::string description = c.String(2);
       ResultString(c.result, c.host().InputBox(title, description, c.String(3)));
     }},
    {"chr", "int value", "string;Returns the character for a specified ASCII value.",
     [](LibraryCall& c) { ResultString(c.result, Chr(c.Int(1))); }},
    {"ord", "string value",
     "int;Returns the ordinal value of an ordinal-type expression. (in this case first character of value is "
     "converted)",
     [](LibraryCall& c) { ResultInt(c.result, Ord(c.String(1))); }},
    {"length", "string value", "int;Returns the number of characters in a string.",
     [](LibraryCall& c) { ResultInt(c.result, static_cast<std::int32_t>(c.SharedString(1)->size())); }},
    {"copy", "string value,int index,int length", "string;Returns a substring of a string.",
     [](LibraryCall& c) {
       // The handle for argument 1 is taken before index and length are read, then dereferenced
       // for Copy.
       const auto value = c.SharedString(1);
       const std::int32_t index = c.Int(2);
       ResultString(c.result, Copy(*value, index, c.Int(3)));
     }},
    {"strgetc", "string value,int index",
     "string;Returns specified character of string - returns value[index].",
     [](LibraryCall& c) {
       // Argument 1 again comes through its shared handle, and the index passes unchanged to
       // StrGetC.
       const auto value = c.SharedString(1);
       ResultString(c.result, StrGetC(*value, c.Int(2)));
     }},
    {"strsetc", "string value,int index,string char",
     "string;Convert selected character of string value into char.",
     [](LibraryCall& c) {
       // Argument 1 is an ordinary string parameter copied here, so strsetc returns the changed
       // text as its result and leaves the script's own string as it was.
       const std::string value = c.String(1);
       const std::int32_t index = c.Int(2);
       ResultString(c.result, StrSetC(value, index, c.String(3)));
     }},
    {"strleft", "string value,int length", "string;Returns a substring of a string of length from left side.",
     [](LibraryCall& c) {
       // StrLeft receives the length unchanged, including zero or negative values.
       const std::string value = c.String(1);
       ResultString(c.result, StrLeft(value, c.Int(2)));
     }},
    {"strright", "string value,int length",
     "string;Returns a substring of a string of length from right side.",
     [](LibraryCall& c) {
       // Mirrors strleft, counting the length from the right end through StrRight.
       const std::string value = c.String(1);
       ResultString(c.result, StrRight(value, c.Int(2)));
     }},
    {"uppercase", "string value",
     "string;Converts all letters of string into uppercase and returns converted string as result of "
     "function.",
     [](LibraryCall& c) { ResultString(c.result, common::UpperCase(c.String(1))); }},
    {"lowercase", "string value",
     "string;Converts all letters of string into lowercase and returns converted string as result of "
     "function.",
     [](LibraryCall& c) { ResultString(c.result, common::LowerCase(c.String(1))); }},
    {"isfloat", "string value",
     "bool;Indentifies if string is constructed only from numerical elements or not.",
     [](LibraryCall& c) { ResultBool(c.result, common::IsFloatText(c.String(1))); }},
    {"isnum", "string value",
     "bool;Indentifies if string is constructed only from numerical elements and floating point delimeter or "
     "not.",
     [](LibraryCall& c) { ResultBool(c.result, common::IsDigitText(c.String(1))); }},
    {"scanf", "string value,string what,int index",
     "int;Forward scan from specified Start looking for Search key. Search may contain any number of '?' "
     "wildcards to match any character. Supports case insensitive using negative Start. Returns: position "
     "where/if found; otherwise, 0",
     [](LibraryCall& c) {
       // The sign and size of argument 3 go straight to ScanForward, which alone interprets them.
       const auto value = c.SharedString(1);
       const std::string what = c.String(2);
       ResultInt(c.result, common::ScanForward(*value, what, c.Int(3)));
     }},
    {"scanr", "string value,string what,int index",
     "int;Reverse scan from specified Start (0 = End) looking for Search key. Search may contain any number "
     "of '?' "
     "wildcards to match any char. Supports case insensitive using negative Start. Returns: position "
     "where/if "
     "found; otherwise, 0",
     [](LibraryCall& c) {
       // Reads arguments in the same order as scanf and hands the start to ScanReverse untouched.
       const auto value = c.SharedString(1);
       const std::string what = c.String(2);
       ResultInt(c.result, common::ScanReverse(*value, what, c.Int(3)));
     }},
    {"trim", "string value", "string;Trims leading and trailing spaces and control characters from a string.",
     [](LibraryCall& c) { ResultString(c.result, common::TrimControl(c.String(1))); }},
    {"ltrim", "string value,string char", "string;Trims leading spaces and control characters from a string.",
     [](LibraryCall& c) {
       // The trim character is whatever FirstChar takes from argument 2, not the whole string.
       const std::string value = c.String(1);
       ResultString(c.result, common::TrimCharLeft(value, FirstChar(c.String(2))));
     }},
    {"rtrim", "string value,string char",
     "string;Trims trailing spaces and control characters from a string.",
     [](LibraryCall& c) {
       // Mirrors ltrim on the right end, again trimming with only what FirstChar takes from
       // argument 2.
       const std::string value = c.String(1);
       ResultString(c.result, common::TrimCharRight(value, FirstChar(c.String(2))));
     }},
    {"loadstr", "string filename", "string;Loads string from file and return it as function result.",
     [](LibraryCall& c) { ResultString(c.result, common::LoadTextFile(c.String(1))); }},
    {"savestr", "string source,string filename", "none;Saves string to file.",
     [](LibraryCall& c) {
       // The source is read before the file name, which keeps the fetch order of the two arguments
       // fixed.
       const std::string source = c.String(1);
       common::SaveTextFile(source, c.String(2));
     }},
    {"messagedlg", "string text,int mtype,int mbuttons",
     "int;Displays a message dialog box in the center of the screen. MType is type of message(mt). MButtons "
     "is "
     "type of buttons used in message(mb). Result of function is integer.(mr)",
     [](LibraryCall& c) {
       const std::string text = c.String(1);
       const int type = c.Int(2);
       // Types from kConfirmation to kError pass through; anything else, whether negative or too
       // large, becomes kInformation, so the host receives either an in-range type or
       // kInformation.
       const int dialogType = type >= Host::kConfirmation && type <= Host::kError ? type : Host::kInformation;
       // The buttons value goes to MessageDlg unchecked, and the host's int reply becomes the
       // script result.
       ResultInt(c.result, c.host().MessageDlg(text, dialogType, c.Int(3)));
     }},
};

}  // namespace

void RegisterStdString(TStaticCaller& caller) {
  RegisterTable<kFunctions, kLibrary>(caller);
}

}  // namespace libs
