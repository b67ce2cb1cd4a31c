#pragma once

// The named skin styles of the skinned controls. A style supplies a control's default colours
// and pictures; the window definition sets every colour it relies on explicitly as well.
struct TsuiStyled {
    enum TsuiUIStyle { FromThemeFile, MacOS, WinXP, DeepBlue, Protein, BlueGlass };
};

// How a control places itself in its parent: alClient fills the parent's client area.
struct TAligned {
    enum TAlign { alNone, alTop, alClient };
};
