#pragma once

#include <QString>

class QWidget;

namespace platform {

// What a screen reader is told of a caption: the access-key marker is
// dropped ("&Save" -> "Save", "Switc&h" -> "Switch"), a doubled marker is
// one "&" ("Tone && Bell" -> "Tone & Bell"), an "&" before a blank is a
// plain "&", and the blanks that pad a caption for the layout fold into one
// ("&Close    " -> "Close").
QString AccessibleCaption(const QString& caption);

// Every control carries an accessible name, so screen readers and tests over
// the accessibility interface reach it, and every name reads as the caption
// the user sees:
//  - a captioned control (button, check box, tool-bar button, frame) is
//    named by its caption as AccessibleCaption gives it; a caption that the
//    bus already reads that way keeps no fixed name, so the name follows the
//    caption when it changes ("Show Details" / "Hide Details");
//  - a label is named by its current text, so a status label ("Uploading...",
//    "Done !") tells its text as it changes, also one that starts empty; only
//    a label whose caption is padded for the layout keeps its caption as a
//    fixed name;
//  - a control without a caption (a text box, list, combo, picture button)
//    keeps the name its window gave it (written as AccessibleCaption gives
//    it), else gets its tip, else the caption of the label that names it
//    (its buddy), else its object name (a tool bar, tab control or progress
//    bar without either: "Tool bar", "Pages", "Progress").
// Installed once for the whole program; controls are named when they are
// first shown.
void InstallAccessibleNames();

// The accessible name a screen reader gets for the widget.
QString AccessibleName(QWidget* widget);

}  // namespace platform
