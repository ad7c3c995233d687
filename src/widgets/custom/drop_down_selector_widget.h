#pragma once

#include "widgets/base/buttons/vd_button_base.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

class VDPopupBox;

// A pill-shaped select button whose option list opens 8 below it; choosing an option reports
// its value and closes the list. The button shows `text` (the owner's label of the current
// choice, or a hint) and never changes it itself: the owner sets a new text after onChanged.
class DropDownSelectorWidget final : public VDButtonBase {
    Q_OBJECT
public:
    static constexpr int defaultWidth = 220;
    static constexpr int listMaxHeight = 360;

    // labels, when given, holds one display text per option.
    DropDownSelectorWidget(const QString &text, const QStringList &options,
                           std::function<void(const QString &)> onChanged,
                           std::optional<QString> selected = std::nullopt,
                           std::optional<QStringList> labels = std::nullopt, std::optional<int> width = std::nullopt,
                           QWidget *parent = nullptr);
    ~DropDownSelectorWidget() override;

    void setButtonText(const QString &text);
    [[nodiscard]] QString buttonText() const { return m_text; }
    [[nodiscard]] std::optional<QString> selectedValue() const { return m_selected; }
    // True when the button's text is one of the choices (drawn in the text colour, not as a hint).
    [[nodiscard]] bool showsChoice() const;
    [[nodiscard]] bool isOpen() const;
    [[nodiscard]] VDPopupBox *optionList() const;
    [[nodiscard]] int listWidth() const { return m_width; }

    void showOptions();
    void hideOptions();

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    [[nodiscard]] VDButtonLook resolveLook(const VDButtonState &state) const override;
    void paintContent(QPainter &painter, const QRect &rect, const VDButtonLook &look) override;

private:
    void choose(const QString &value);

    QString m_text;
    QStringList m_options;
    std::optional<QStringList> m_labels;
    std::function<void(const QString &)> m_onChanged;
    std::optional<QString> m_selected;
    int m_width = defaultWidth;
    QPointer<VDPopupBox> m_list;
};
