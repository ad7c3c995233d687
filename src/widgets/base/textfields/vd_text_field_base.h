#pragma once

#include "widgets/base/shared/vd_text_controller.h"

#include <QColor>
#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QTimer;

class VDClearButton;

// One outline of a field: colour, width; the radius is the field's.
struct VDFieldBorder {
    QColor color;
    qreal width = 1;
};

// Everything a field draws; each variant fills in its own defaults and a screen copies one
// and changes a field.
struct VDTextFieldStyle {
    qreal fontSize = 14;
    int fontWeight = 400;
    QColor textColor;
    QColor hintColor;
    QColor labelColor;
    QColor floatingLabelColor;
    qreal floatingLabelSize = 14;
    QColor fillColor;
    bool filled = false;
    qreal borderRadius = 1000;
    VDFieldBorder enabledBorder;
    VDFieldBorder errorBorder;
    VDFieldBorder focusedBorder;
    VDFieldBorder disabledBorder;
    QColor cursorColor;
    qreal cursorWidth = 1.5;
    std::optional<QMargins> contentPadding;
    Qt::Alignment textAlign = Qt::AlignLeading;
};

// A message for an invalid text, or nothing when the text is valid.
using VDTextValidator = std::function<std::optional<QString>(const QString &trimmedText)>;
// Turns the text after an edit into the text the field keeps.
using VDInputFormatter = std::function<QString(const QString &text)>;

// Shared body of the kit's two text fields: the rounded outline per state, the floating
// label, the validator that runs 100 ms after focus loss and shows its message as a tooltip
// and a red border, selection of the whole text on focus, and the owned or given controller.
class VDTextFieldBase : public QWidget {
    Q_OBJECT
public:
    enum class BorderState { Enabled, Error, Focused, Disabled };

    // maxLines 1 gives a single-line input; any other value or none a multi-line one
    // (none grows with its text).
    VDTextFieldBase(const VDTextFieldStyle &style, std::optional<int> maxLines, QWidget *parent);
    ~VDTextFieldBase() override;

    void setController(VDTextController *controller);
    [[nodiscard]] VDTextController *controller() const { return m_controller; }
    [[nodiscard]] QString text() const;
    void setText(const QString &text);

    void setLabelText(const QString &label);
    void setHintText(const QString &hint);
    void setPrefix(QWidget *prefix);
    void setSuffix(QWidget *suffix);
    // A prefix or suffix held off the outline and the text: `start` before `content` and `end`
    // after it in reading order, so that both sides follow a right-to-left field. The field
    // places its affixes against its outline; this gives them their room.
    [[nodiscard]] static QWidget *paddedAffix(QWidget *content, int start, int end);
    void setFieldEnabled(bool enabled);
    [[nodiscard]] bool isFieldEnabled() const { return m_enabled; }
    void setAutofocus(bool autofocus) { m_autofocus = autofocus; }
    void setValidator(VDTextValidator validator) { m_validator = std::move(validator); }
    void setDisabledTooltip(const QString &tooltip) { m_disabledTooltip = tooltip; }
    void setInputFormatters(QList<VDInputFormatter> formatters) { m_formatters = std::move(formatters); }
    void setMaxLength(std::optional<int> maxLength);
    void setMinLines(std::optional<int> minLines);
    void setFieldStyle(const VDTextFieldStyle &style);
    [[nodiscard]] const VDTextFieldStyle &fieldStyle() const { return m_style; }
    void setReadOnlyInput(bool readOnly);

    [[nodiscard]] bool hasError() const { return m_error; }
    [[nodiscard]] std::optional<QString> errorMessage() const { return m_message; }
    [[nodiscard]] BorderState borderState() const;
    [[nodiscard]] VDFieldBorder currentBorder() const;
    // The tooltip the field shows while hovered (empty: none).
    [[nodiscard]] QString currentTooltip() const;
    [[nodiscard]] bool isMultiLine() const { return m_multi != nullptr; }
    [[nodiscard]] QLineEdit *lineEdit() const { return m_line; }
    [[nodiscard]] QPlainTextEdit *textEdit() const { return m_multi; }
    [[nodiscard]] QWidget *input() const;
    [[nodiscard]] bool inputHasFocus() const;
    void focusInput();
    void clearInputFocus();

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

signals:
    void changed(const QString &text); // every edit by the user
    void tapped();
    void cleared();
    void inputFocusChanged(bool hasFocus);
    void validated(bool hasError);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    void enableClearButton(bool on);
    [[nodiscard]] bool clearButtonVisible() const;
    [[nodiscard]] QMargins effectivePadding() const;
    // The outline rectangle (the counter below it is outside).
    [[nodiscard]] QRect fieldRect() const;
    void scheduleValidation();

private:
    void applyStyle();
    void relayout();
    void syncFromController();
    void onUserEdit();
    void onFocusIn();
    void onFocusOut();
    void runValidation();
    void onClearPressed();
    [[nodiscard]] bool isFloating() const;
    [[nodiscard]] int lineHeight() const;

    VDTextFieldStyle m_style;
    QPointer<VDTextController> m_controller;
    bool m_ownsController = false;
    QLineEdit *m_line = nullptr;
    QPlainTextEdit *m_multi = nullptr;
    std::optional<int> m_maxLines;
    std::optional<int> m_minLines;
    std::optional<int> m_maxLength;
    QPointer<QWidget> m_prefix;
    QPointer<QWidget> m_suffix;
    VDClearButton *m_clear = nullptr;
    bool m_clearEnabled = false;
    QString m_label;
    QString m_hint;
    bool m_hintGiven = false;
    bool m_enabled = true;
    bool m_autofocus = false;
    bool m_autofocusDone = false;
    bool m_syncing = false;
    VDTextValidator m_validator;
    QList<VDInputFormatter> m_formatters;
    QString m_disabledTooltip;
    QTimer *m_validationTimer = nullptr;
    std::optional<QString> m_message;
    bool m_error = false;
};
