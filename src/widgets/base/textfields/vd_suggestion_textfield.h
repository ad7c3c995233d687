#pragma once

#include "widgets/base/entities/vd_drop_down_tile_entity.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class VDDropDownController;
class VDDropDownTile;
class VDPopupBox;
class VDTextController;
namespace textfields {
class VDTextField;
}

// A text field with its own list of entries: focusing or typing opens the list under the
// field (above it when a full list has room only there, or more of it; shortened to its side's
// room), typing narrows it to entries with a word
// starting with the text, and a click or Enter writes the entry's title into the field and
// reports its value. Up and Down walk the rows without wrapping. A row whose entry has no action
// of its own takes no click (Enter still chooses it): lists whose rows are clicked give their
// entries through clickable().
class VDSuggestionTextField final : public QWidget {
    Q_OBJECT
public:
    static constexpr int listMaxHeight = 280;
    static constexpr int listGap = 8;

    struct Callbacks {
        std::function<void(const QVariant &value)> onSelected;
        std::function<void()> onTap;
        std::function<void(const QString &text)> onChanged;
        std::function<void()> onClear;
        std::function<void(bool hasFocus)> onFocusChange;
        std::function<void(bool visible, bool)> onVisibilityChanged;
    };

    // controller: the screen's text; a field without one keeps its own.
    VDSuggestionTextField(VDTextController *controller, const QList<VDDropDownTileDataEntity> &suggestions,
                          QWidget *parent = nullptr);
    ~VDSuggestionTextField() override;

    // The entries, each without an action of its own given one that does nothing, so that a click
    // on its row chooses it as Enter does.
    [[nodiscard]] static QList<VDDropDownTileDataEntity> clickable(QList<VDDropDownTileDataEntity> entries);

    [[nodiscard]] textfields::VDTextField *field() const { return m_field; }
    void setCallbacks(Callbacks callbacks) { m_callbacks = std::move(callbacks); }
    void setSuggestions(const QList<VDDropDownTileDataEntity> &suggestions);
    void setShowSuggestionsOnFocus(bool show) { m_openOnFocus = show; }
    void setEnabledField(bool enabled);
    // Where an enclosing scroll area puts the field when it gains focus (0 top, 1 bottom);
    // none turns that off.
    void setScrollAlignment(std::optional<qreal> alignment) { m_scrollAlignment = alignment; }

    [[nodiscard]] bool isOpen() const;
    [[nodiscard]] VDPopupBox *list() const;
    [[nodiscard]] std::optional<int> focusedIndex() const { return m_focusedIndex; }
    [[nodiscard]] int rowCount() const { return m_rowCount; }
    [[nodiscard]] QList<VDDropDownTile *> tiles() const;
    [[nodiscard]] bool opensAbove() const { return m_above; }
    [[nodiscard]] bool isTyping() const { return m_isTyping; }

    void showList();
    void hideList();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refreshRows();
    void setFocusedIndex(std::optional<int> index);
    void choose(const VDDropDownTileDataEntity &entity, bool byClick);
    void scrollFieldIntoView();
    [[nodiscard]] QLineEdit *input() const;

    textfields::VDTextField *m_field = nullptr;
    VDDropDownController *m_controller = nullptr;
    QList<VDDropDownTileDataEntity> m_suggestions;
    QList<VDDropDownTileDataEntity> m_shown;
    Callbacks m_callbacks;
    bool m_openOnFocus = true;
    bool m_isTyping = false;
    bool m_enabled = true;
    bool m_above = false;
    std::optional<qreal> m_scrollAlignment = 0.2;
    std::optional<int> m_focusedIndex;
    int m_rowCount = 0;
    std::optional<VDDropDownTileDataEntity> m_current;
    QPointer<VDPopupBox> m_list;
    QPointer<QWidget> m_window;
};
