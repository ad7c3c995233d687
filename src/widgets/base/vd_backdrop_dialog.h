#pragma once

#include "widgets/base/vd_shadow_style.h"

#include <QColor>
#include <QCoroTask>
#include <QDialog>
#include <QPixmap>
#include <QPointer>

class QFrame;
class QPainter;

// The one backdrop of the app's modal dialogs: a frameless dialog over the whole window that
// shows the window blurred and dimmed behind its content. The window is drawn from a capture,
// so a screen without a compositor (no translucent windows) shows the same page, dimmed, never
// black. A dialog of its own (CRM settings, an editor) is hosted in the backdrop's card, framed
// with its border and shadow; the backdrop closes with it.
class VDBackdropDialog : public QDialog {
    Q_OBJECT
public:
    struct Style {
        Qt::Alignment alignment = Qt::AlignCenter;
        double backdropSigma = 1.0;
        // The dim over the capture: `dimColor` (the text colour when unset) at this opacity.
        double dimOpacity = 0.15;
        QColor dimColor{};
        // A press outside the content closes the backdrop (a hosted dialog is rejected).
        bool closeOnOutsidePress = true;
        // The card around a hosted dialog.
        qreal cardRadius = 14;
        qreal borderWidth = 1;
        double borderOpacity = 0.2;
        VDShadowStyle shadow{40, 6, 0.25};
    };
    [[nodiscard]] static Style defaults() { return {}; }
    [[nodiscard]] static Style hostedDefaults();

    // Takes ownership of `content`; covers the top-level window of `anchor`. Without a content
    // the dialog places its own children.
    VDBackdropDialog(QWidget *content, QWidget *anchor);
    VDBackdropDialog(QWidget *content, QWidget *anchor, const Style &style);

    // Opens `dialog` over the backdrop of `anchor`'s window, in the card: the dialog is shown as
    // a part of the backdrop (no window of its own) and the backdrop finishes with the dialog's
    // result and goes when the dialog finishes. Escape or a close of the backdrop rejects it.
    static VDBackdropDialog *host(QDialog *dialog, QWidget *anchor);
    static VDBackdropDialog *host(QDialog *dialog, QWidget *anchor, const Style &style);

    // The backdrop's two looks, for a layer of a window that draws its own: the capture under the
    // dim, and a card's border and shadow.
    static void paintBackdrop(QPainter &painter, const QRect &rect, const QPixmap &capture, const Style &style);
    static void frameCard(QWidget *card, const Style &style);

    [[nodiscard]] QWidget *content() const { return m_content; }
    // The hosted dialog, when the backdrop hosts one.
    [[nodiscard]] QDialog *hosted() const { return m_hosted.data(); }
    // Opens the backdrop and completes once it has closed; then it is deleted.
    QCoro::Task<void> openAndWait();
    // Takes the capture of the window again (its content changed under the backdrop).
    void refreshBackdrop();

    void done(int result) override;
    // Escape and a close of the backdrop: a hosted dialog's own cancel, which may ask first.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void fitWindow();

    Style m_style;
    QWidget *m_content = nullptr;
    QPointer<QDialog> m_hosted;
    QPixmap m_backdrop;
    bool m_finishing = false;
};
