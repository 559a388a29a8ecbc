/*
 * Declares, for each of the sixteen component kinds, the function that returns its member table
 * and the factory that returns a new object for it; the kind table collects both into one entry
 * per kind.
 */
#pragma once

#include <span>

#include "gui_bridge/core/member.h"

// A forward declaration is enough because the factories only return pointers.
class QObject;

// Each kind's member table, in declaration order, and how a new component of the kind is made.
namespace gui_bridge {

std::span<const Member> FormMembers();
std::span<const Member> PanelMembers();
std::span<const Member> ButtonMembers();
std::span<const Member> LabelMembers();
std::span<const Member> CheckboxMembers();
std::span<const Member> EditMembers();
std::span<const Member> MemoMembers();
std::span<const Member> RicheditMembers();
std::span<const Member> ListboxMembers();
std::span<const Member> ComboboxMembers();
std::span<const Member> ImageMembers();
std::span<const Member> TimerMembers();
std::span<const Member> OpendialogMembers();
std::span<const Member> SavedialogMembers();
std::span<const Member> ScrollbarMembers();
std::span<const Member> MediaplayerMembers();

QObject* NewForm();
QObject* NewPanel();
QObject* NewButton();
QObject* NewLabel();
QObject* NewCheckbox();
QObject* NewEdit();
QObject* NewMemo();
QObject* NewRichedit();
QObject* NewListbox();
QObject* NewCombobox();
QObject* NewImage();
QObject* NewTimer();
QObject* NewOpendialog();
QObject* NewSavedialog();
QObject* NewScrollbar();
QObject* NewMediaplayer();

}  // namespace gui_bridge
