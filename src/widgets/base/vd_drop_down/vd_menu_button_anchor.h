#pragma once

class QWidget;
class VDDropdownWidget;
class VDSecondaryTextButton;

// A drop-down menu that opens on the press of a text button, the selectors' shape: the button
// gets the closed chevron, trailing its text in either direction, and keeps an empty action (a
// button without one draws disabled); the menu with its button fills `host` without margins.
VDDropdownWidget *anchorMenuOnButton(VDSecondaryTextButton *button, QWidget *host);
