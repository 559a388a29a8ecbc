#pragma once

// Texts shown by more than one part of the program.
namespace app {

inline constexpr char kDataFileMissing[] =
    "Program cannot find proper datafile, please use button \"Load From File\" and find it by yourself.";
inline constexpr char kDataFileCorrupt[] = "Sorry but you've got corupted data file.";
inline constexpr char kLoadDialogTitle[] = "Load a lumarest data file...";
inline constexpr char kSaveDialogTitle[] = "Save a lumarest data file...";
inline constexpr char kDataFileFilter[] = "Lumarest datafiles|*.lmo|All Files|*.*";
inline constexpr char kOperationSuccessful[] = "Operation successfull.";

}  // namespace app
