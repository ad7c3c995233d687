#pragma once

#include "confirmation_dialog_type_enum.h"

#include <QColor>
#include <QDialog>
#include <QPixmap>

#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;

struct ConfirmationDialogStyle {
    QColor barrier;
    double blurSigma = 1.0;
    QColor cardColor;
    int cardWidth = 500;
    int cardRadius = 18;
    int freeSpace = 100; // kept above and below the card
    QColor headerBand;
    QColor titleColor;
    QColor closeIconColor;
    QColor messageColor;
    QColor cancelForeground;
    QColor cancelBackground;
    QColor cancelBorder;
    QColor confirmForeground;
    QColor cancelTypeColor;
    QColor deleteTypeColor;
    QColor infoTypeColor;
    QColor successTypeColor;

    [[nodiscard]] static ConfirmationDialogStyle defaults();
    [[nodiscard]] QColor confirmColor(ConfirmationDialogTypeEnum type) const;
};

struct ConfirmationDialogContent {
    QString title;
    QString message; // rich text
    ConfirmationDialogTypeEnum type = ConfirmationDialogTypeEnum::info;
    std::function<void()> onConfirm;
    std::function<void()> onCancelled;
    std::optional<QString> confirmButtonTitle;
    std::optional<QString> cancelButtonTitle;
};

// The modal confirmation card over a blurred, tinted copy of the window. Only its three buttons
// close it: the backdrop and Escape do nothing. It deletes itself once closed.
class ConfirmationDialogWidget final : public QDialog {
    Q_OBJECT
public:
    ConfirmationDialogWidget(QWidget *window, ConfirmationDialogContent content,
                             ConfirmationDialogStyle style = ConfirmationDialogStyle::defaults());
    ~ConfirmationDialogWidget() override;

    [[nodiscard]] static QString defaultConfirmTitle(ConfirmationDialogTypeEnum type);

    [[nodiscard]] QPushButton *confirmButton() const { return m_confirm; }
    [[nodiscard]] QPushButton *cancelButton() const { return m_cancel; }
    [[nodiscard]] QToolButton *closeButton() const { return m_close; }
    [[nodiscard]] QWidget *card() const { return m_card; }
    [[nodiscard]] QScrollArea *messageArea() const { return m_messageArea; }

Q_SIGNALS:
    // After the dialog has been hidden and the button's callback has run.
    void closed();

public Q_SLOTS:
    void reject() override; // Escape and the window's close request leave the dialog open

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildCard();
    [[nodiscard]] QWidget *buildHeader();
    [[nodiscard]] QScrollArea *buildMessage();
    [[nodiscard]] QHBoxLayout *buildButtons();
    void finish(bool confirmed);
    void followWindow();
    void placeCard();

    QWidget *m_window;
    ConfirmationDialogContent m_content;
    ConfirmationDialogStyle m_style;
    QPixmap m_backdrop;
    QWidget *m_card = nullptr;
    QLabel *m_title = nullptr;
    QScrollArea *m_messageArea = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_confirm = nullptr;
    QToolButton *m_close = nullptr;
    bool m_finished = false;
};
