/*
 * Filesystem operations reach scripts through the std_file table, partly as direct POSIX calls and
 * partly through the file helpers. Handlers for the POSIX calls turn a zero return code into true
 * and any other code into false. DirectoryListing or FileListing builds each listing, and the
 * entry returns it either as one text or as a string array.
 */
#include <sys/stat.h>
#include <unistd.h>

#include "libs/file_functions.h"
#include "libs/library_table.h"
#include "libs/std_parts.h"

namespace libs {
namespace {

constexpr char kLibrary[] = "std_file";

// A directory that does not exist leaves the current one as it is.
void ChangeDirectory(LibraryCall& c) {
  (void)::chdir(c.String(1).c_str());
}

// chdir and setcurrentdir share one handler, so both behave alike and neither reports whether the
// change worked. createdir requests mode 0777, which the process umask narrows further. The four
// listing entries take no parameters, so their listings are built without any path from the
// script.
constexpr LibraryFunction kFunctions[] = {
    {"chdir", "string dir", "none;Changes actual directory to dir.", ChangeDirectory},
    {"createdir", "string dir", "bool;Creates new directory dir.",
     [](LibraryCall& c) { ResultBool(c.result, ::mkdir(c.String(1).c_str(), 0777) == 0); }},
    {"deletefile", "string filename", "bool;Deletes file with name and path filename.",
     [](LibraryCall& c) { ResultBool(c.result, ::unlink(c.String(1).c_str()) == 0); }},
    {"directoryexists", "string dir", "bool;Returns true if exists directory dir elsewhere returns false.",
     [](LibraryCall& c) { ResultBool(c.result, IsDirectory(c.String(1))); }},
    {"diskfree", "string drive", "float;Returns free space of drive in bytes.",
     [](LibraryCall& c) { ResultFloat(c.result, DiskFree(c.String(1))); }},
    {"disksize", "string drive", "float;Returns capacity of drive in bytes.",
     [](LibraryCall& c) { ResultFloat(c.result, DiskSize(c.String(1))); }},
    {"fileage", "string filename", "float;Returns datestamp of filename.",
     [](LibraryCall& c) { ResultFloat(c.result, FileAge(c.String(1))); }},
    {"forcedirectories", "string dir",
     "bool;Creates directory along with all included subdirectories. If function succeed it returns true, if "
     "not "
     "returns false.",
     [](LibraryCall& c) { ResultBool(c.result, ForceDirectories(c.String(1))); }},
    {"getcurrentdir", "", "string;Returns current directory.",
     [](LibraryCall& c) { ResultString(c.result, CurrentDirectory()); }},
    {"setcurrentdir", "string dir", "none;Changes actual directory to dir.", ChangeDirectory},
    {"removedir", "string dir",
     "bool;Function delectes empty directory dir. If function succeed returns true.",
     [](LibraryCall& c) { ResultBool(c.result, ::rmdir(c.String(1).c_str()) == 0); }},
    {"renamefile", "string oldname,string newname",
     "bool;Function renames file with oldname to file with newname. If function succeed returns true.",
     [](LibraryCall& c) {
       // The old name is copied into a local so that argument 1 is fetched before argument 2,
       // since C++ leaves argument evaluation order unspecified. RenameFile's bool is passed
       // straight through.
       const std::string oldName = c.String(1);
       ResultBool(c.result, RenameFile(oldName, c.String(2)));
     }},
    {"getdirtostr", "",
     "string;Returns with char #13 separated directories leading to directory dir and also direcotories on "
     "same "
     "directory level as is dir.",
     [](LibraryCall& c) { ResultString(c.result, ListingText(DirectoryListing())); }},
    {"getdirtosarr", "",
     "string[0];Returns to array directories leading to directory dir and also direcotories on same "
     "directory "
     "level as is dir.",
     [](LibraryCall& c) { ResultStringArray(c.result, StringArrayText(DirectoryListing())); }},
    {"getfiletostr", "", "string;Returns with char #13 separated files in directory dir.",
     [](LibraryCall& c) { ResultString(c.result, ListingText(FileListing())); }},
    {"getfiledirtosarr", "", "string[0];Returns to array files in directory dir.",
     [](LibraryCall& c) { ResultStringArray(c.result, StringArrayText(FileListing())); }},
};

}  // namespace

void RegisterStdFile(TStaticCaller& caller) {
  RegisterTable<kFunctions, kLibrary>(caller);
}

}  // namespace libs
