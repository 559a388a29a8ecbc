#pragma once

// Texts shown by more than one part of the program.
namespace app {

inline constexpr char kLoadDialogTitle[] = "Load a lumarest data file...";
inline constexpr char kSaveDialogTitle[] = "Save a lumarest data file...";
inline constexpr char kDataFileFilter[] = "Lumarest datafiles|*.lmo|All Files|*.*";
inline constexpr char kOperationSuccessful[] = "Operation successfull.";

}  // namespace app
