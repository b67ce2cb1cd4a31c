#pragma once

class QWidget;

// The window definition gives font heights in pixels, as dynamic properties beside the fonts:
// "FontHeight" sizes a widget's own font, "<Name>Height" its font property <Name> (for example
// "TitleFontHeight" the frame's TitleFont). Applied once, after the window is built, to the
// widget and everything inside it.
void ApplyPixelFonts(QWidget* root);
