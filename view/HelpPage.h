#pragma once

// The help page the view installs in the host's installation folder, and its music view topic.
inline constexpr char kHelpPageName[] = "HELPMUSIC.html";
inline constexpr char kMusicViewHelpTopic[] = "context-10";
extern const char kHelpPageText[];
