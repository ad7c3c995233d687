#pragma once

#include "widgets/base/textfields/multi_emails_text_field_controller.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QFrame;
class QPlainTextEdit;

// Lays the e-mail chips of a field over its text: draws each chip's rounded border, shows the
// hand over a chip, copies the address on a click, and opens the chip's pop-up ("Copy",
// "Remove") while the pointer rests on it. Lives on the field's viewport.
class MultiEmailsChipLayer final : public QWidget {
    Q_OBJECT
public:
    // Highlights the field's text with a MultiEmailsTextFieldController and adds the layer.
    static MultiEmailsChipLayer *attach(QPlainTextEdit *edit);

    [[nodiscard]] QFrame *popUp() const { return m_popUp; }
    // The chip whose pop-up is open.
    [[nodiscard]] std::optional<MultiEmailsTextFieldController::Word> popUpChip() const { return m_popUpChip; }
    // The viewport rectangle of a chip.
    [[nodiscard]] QRect chipRect(const MultiEmailsTextFieldController::Word &chip) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    explicit MultiEmailsChipLayer(QPlainTextEdit *edit);
    [[nodiscard]] std::optional<MultiEmailsTextFieldController::Word> chipAt(QPoint viewportPoint) const;
    void hoverAt(QPoint viewportPoint);
    void openPopUp(const MultiEmailsTextFieldController::Word &chip);
    void closePopUp();
    void copyChip(const MultiEmailsTextFieldController::Word &chip);
    void removeChip(const MultiEmailsTextFieldController::Word &chip);

    QPlainTextEdit *m_edit = nullptr;
    QPointer<QFrame> m_popUp;
    std::optional<MultiEmailsTextFieldController::Word> m_popUpChip;
};
