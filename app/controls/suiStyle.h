#pragma once

// The skin styles of the skinned controls that the window uses. A style supplies a control's
// default colours; the window definition sets every colour it relies on explicitly as well.
struct TsuiStyled {
    enum TsuiUIStyle { WinXP, DeepBlue };
};

// How a control places itself in its parent: alClient fills the parent's client area.
struct TAligned {
    enum TAlign { alNone, alClient };
};
