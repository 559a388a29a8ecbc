/*
 * Registers forty named integer constants (alignments, border styles, form styles, border icons,
 * window states, scrollbar types, device types and cursor types) as int variables of the engine's
 * global handler, each with its description. Within each group the values start again at 1, so one
 * number stands for several names, and only the member that takes it gives it a meaning.
 */
#include "gui_bridge/core/constants.h"

namespace gui_bridge {
namespace {

// One table row: the lower-case name scripts use, its int value and the description handed on to
// the declaration.
struct Constant {
  const char* name;
  int value;
  const char* description;
};

// Groups are told apart only by name prefix; for example alleft, bssizeable, fsstayontop and
// crarrow all hold 1, and no constant holds 0.
constexpr Constant kConstants[] = {
    {"alleft", 1, "VCL Align constant - left align."},
    {"alright", 2, "VCL Align constant - right align."},
    {"albottom", 3, "VCL Align constant - bottom align."},
    {"altop", 4, "VCL Align constant - top align."},
    {"alclient", 5, "VCL Align constant - client align."},
    {"alnone", 6, "VCL Align constant - none align."},
    {"bssizeable", 1, "VCL BorderStyle constant - sizeable border."},
    {"bssingle", 2, "VCL BorderStyle constant - single border."},
    {"bsnone", 3, "VCL BorderStyle constant - without (none) border."},
    {"bsdialog", 4, "VCL BorderStyle constant - dialog border."},
    {"fsstayontop", 1, "VCL FormStyle constant - stay on top style."},
    {"fsnormal", 2, "VCL FormStyle constant - normal style."},
    {"bifull", 1, "VCL BorderIcons constant - all icons (minimize,maximize,exit)."},
    {"bipart", 2, "VCL BorderIcons constant - partial icons (minimize,exit)."},
    {"biwmin", 3, "VCL BorderIcons constant - partial icons (maximize,exit)."},
    {"biexit", 4, "VCL BorderIcons constant - partial icons (exit)."},
    {"wsmaximized", 1, "VCL WindowState constant - maximized window."},
    {"wsminimized", 2, "VCL WindowState constant - minimized window."},
    {"wsnormal", 3, "VCL WindowState constant - normal window."},
    {"sbvertical", 1, "VCL ScrollBar type constant - vertical scrollbar."},
    {"sbhorizontal", 2, "VCL ScrollBar type constant - horizontal scrollbar."},
    {"dtautoselect", 1, "VCL Device type constant - Auto select."},
    {"dtavivideo", 2, "VCL Device type constant - AVI video."},
    {"dtcdaudio", 3, "VCL Device type constant - CD audio."},
    {"dtdat", 4, "VCL Device type constant - DAT."},
    {"dtdigitalvideo", 5, "VCL Device type constant - Digital video."},
    {"dtmmmovie", 6, "VCL Device type constant - MM movie."},
    {"dtother", 7, "VCL Device type constant - Other."},
    {"dtoverlay", 8, "VCL Device type constant - Overlay."},
    {"dtscanner", 9, "VCL Device type constant - Scanner."},
    {"dtsequencer", 10, "VCL Device type constant - Sequencer."},
    {"dtvcr", 11, "VCL Device type constant - VCR."},
    {"dtvideodisc", 12, "VCL Device type constant - Videodisc."},
    {"dtwaveaudio", 13, "VCL Device type constant - Wave audio."},
    {"crarrow", 1, "VCL Cursor type constant - Arrow cursor."},
    {"crdefault", 2, "VCL Cursor type constant - Default cursor."},
    {"crhandpoint", 3, "VCL Cursor type constant - Handpoint cursor."},
    {"crdrag", 4, "VCL Cursor type constant - Drag cursor."},
    {"crcross", 5, "VCL Cursor type constant - Cross cursor."},
    {"crhelp", 6, "VCL Cursor type constant - Help cursor."},
};

}  // namespace

// Walks the table in order and makes one DeclareIntVar call per row, so afterwards a script
// reading alclient gets 5 and crhelp gets 6.
void DeclareConstants(engine::TVarHandler& global) {
  for (const Constant& constant : kConstants) {
    engine::DeclareIntVar(global, constant.name, constant.value, constant.description);
  }
}

}  // namespace gui_bridge
