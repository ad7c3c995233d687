#pragma once

#include "functions/popup_layout.h"

#include <QPointer>
#include <QSize>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class PopUpTile;
class VDPopupBox;
class VDTextController;
namespace custom {
class VDTextField;
}

// One suggestion of an AutoSuggestionTextfield: the text shown and matched, and the value
// handed back when it is chosen.
struct AutoSuggestionEntry {
    QString title;
    QVariant value;
    bool operator==(const AutoSuggestionEntry &) const = default;
};

// A simpler suggestion field (the profile's department): a list of text suggestions opens
// whenever the field has focus, typing narrows it, and Up and Down wrap around. The list
// opens above the field when a full-height list fits only there (or has more room there), and
// is shortened to the room of its side.
class AutoSuggestionTextfield final : public QWidget {
    Q_OBJECT
public:
    static constexpr int listMaxHeight = 280;
    static constexpr int listGap = 8;
    static constexpr int listChangeMs = 200;

    AutoSuggestionTextfield(VDTextController *controller, const QList<AutoSuggestionEntry> &suggestions,
                            std::function<void(const QVariant &)> onSelected, QWidget *parent = nullptr);
    ~AutoSuggestionTextfield() override;

    [[nodiscard]] custom::VDTextField *field() const { return m_field; }
    void setOnTap(std::function<void()> onTap) { m_onTap = std::move(onTap); }
    void setOnFocusChange(std::function<void(bool)> onFocusChange) { m_onFocusChange = std::move(onFocusChange); }
    void setSuggestions(const QList<AutoSuggestionEntry> &suggestions) { m_suggestions = suggestions; }

    [[nodiscard]] bool isOpen() const;
    [[nodiscard]] VDPopupBox *list() const;
    [[nodiscard]] std::optional<int> focusedIndex() const { return m_focusedIndex; }
    [[nodiscard]] int totalLength() const { return int(m_shown.size()); }
    [[nodiscard]] const QList<AutoSuggestionEntry> &shownSuggestions() const { return m_shown; }
    [[nodiscard]] QList<PopUpTile *> tiles() const;
    [[nodiscard]] bool opensAbove() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // from: the size of the list this one replaces (none: it opens at its full size).
    void showSuggestions(const QSize &from = QSize());
    // Closes the list; with an entry, chooses it.
    void hideSuggestions(const std::optional<AutoSuggestionEntry> &entry);
    void setFocusedIndex(std::optional<int> index);
    void restyleRows();
    [[nodiscard]] QLineEdit *input() const;
    [[nodiscard]] DropListPlacement dropPlacement() const;

    custom::VDTextField *m_field = nullptr;
    QList<AutoSuggestionEntry> m_suggestions;
    QList<AutoSuggestionEntry> m_shown;
    std::function<void(const QVariant &)> m_onSelected;
    std::function<void()> m_onTap;
    std::function<void(bool)> m_onFocusChange;
    std::optional<int> m_focusedIndex;
    std::optional<AutoSuggestionEntry> m_current;
    bool m_filtering = false;
    bool m_pointerOver = false;
    bool m_pressedInside = false;
    bool m_scrollToHighlighted = false;
    QString m_query;
    QPointer<VDPopupBox> m_list;
};
