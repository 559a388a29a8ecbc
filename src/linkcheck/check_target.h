#pragma once

#include <string>
#include <string_view>

namespace linkcheck {

// What a link asks to be checked, read as the program opens links (catalogue::OpenedScheme).
struct CheckTarget {
  enum Kind {
    kWeb,        // http or https: HEAD, then a ranged GET where HEAD is refused
    kFtpFile,    // ftp, a file: its size is asked for
    kFtpFolder,  // ftp, ending in "/": it is listed
    kMail,       // mailto: not checked
    kNotOpened,  // no scheme that the program opens: dead without asking anyone
    kMalformed,  // a scheme, but no address libcurl can reach
  };
  Kind kind = kNotOpened;
  std::string url;   // the address asked for: the link with blanks around it dropped and bytes
                     // outside URLs percent-encoded, as browsers send them
  std::string host;  // lower case; the connections per host are counted by it
};

CheckTarget TargetOf(std::string_view link);

}  // namespace linkcheck
