#pragma once

#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/entities/vd_drop_down_tile_entity.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class VDDropDownController;
class VDDropdownWidget;

// How a split button looks: its main part's text and icon, the colours both parts share, and
// their icon size and height.
struct VDSplitMenuButtonOptions {
    QString text;
    QString iconGlyph;
    VDPrimaryTextButtonStyle style = VDPrimaryTextButtonStyle::defaults();
    int iconSize = 18;
    int height = 36;
    // A line across the gap between the two parts while the arrow shows; none when invalid.
    QColor dividerColor;
    // The menu opens under the whole button, lined up with its end edge, this far below it;
    // none: under the arrow, from its start edge.
    std::optional<int> menuGapUnderButton;
    // Set: the arrow runs this instead of opening the drop-down (a menu of the caller's own).
    std::function<void()> onArrowPressed;
};

// A filled split button: the main part runs its action; the narrow arrow part after it (before
// it in right-to-left layouts) opens a drop-down menu whose entries are asked for afresh each
// time it opens. The menu hangs from the button: it does not open while the button cannot be
// seen, and it closes when the button is hidden or scrolled out of view.
class VDSplitMenuButton final : public QWidget {
    Q_OBJECT
public:
    VDSplitMenuButton(const VDSplitMenuButtonOptions &options, std::function<void()> onPressed,
                      std::function<VDDropDownEntries()> entries, QWidget *parent = nullptr);
    ~VDSplitMenuButton() override;

    [[nodiscard]] VDPrimaryTextButton *mainButton() const { return m_main; }
    [[nodiscard]] VDPrimaryTextButton *arrowButton() const { return m_arrow; }
    [[nodiscard]] VDDropdownWidget *dropDown() const { return m_dropDown; }
    // Takes the menu's entries again (an open menu shows them the next time it opens).
    void refreshEntries();
    // Shows or hides the arrow part; without it the main part is a whole button.
    void setMenuShown(bool shown);
    [[nodiscard]] bool isMenuShown() const;
    // What the arrow does: takes the entries again and opens the menu; nothing while the button
    // is not on screen.
    void openMenu();
    // Shown, in a shown window, and not scrolled out of the views it lies in.
    [[nodiscard]] bool isOnScreen() const;
    // Where the divider is drawn (empty without arrow or divider colour).
    [[nodiscard]] QRect dividerRect() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // While the menu is open: the button and its parents are watched for moves, resizes and
    // hiding, each of which may take it out of view.
    void watchAncestors(bool watch);
    void closeMenuIfOffScreen();

    std::function<VDDropDownEntries()> m_entries;
    VDPrimaryTextButton *m_main;
    VDPrimaryTextButton *m_arrow;
    VDDropdownWidget *m_dropDown;
    VDDropDownController *m_controller;
    QColor m_dividerColor;
    QList<QPointer<QWidget>> m_watched;
};
