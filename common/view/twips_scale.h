// How the windows' twips become pixels on this desktop. The geometry of every window is drawn
// in twips for a dialog font whose letters average 6 pixels wide in a line 13 pixels high at
// 96 dpi (15 twips a pixel). A desktop font that is larger takes fewer twips a pixel, so each
// window grows with its font and every caption keeps the room it was drawn with, as a larger
// logical dpi does on the platform the geometry comes from. The binder, the window widget and
// the views convert through pixels() and twips(); the scale is taken from the application's
// font the first time it is needed, unless a program or a test set it first.
#pragma once

class QFont;

namespace korvel::view {

// The twips a pixel for windows shown in `font`: 15 for the design font or a smaller one.
double twipsPerPixelFor(const QFont& font);
// The scale in use (computed from the application's font on first use).
double twipsPerPixel();
void setTwipsPerPixel(double value);
// Whole pixels for a length in twips, the nearest (halves away from zero), in constant time
// for any value: lengths beyond what a window system can place are held at its limit.
int pixels(double twips);
double twips(int pixels);

}  // namespace korvel::view
