#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QVariantAnimation;
class PartnerFormController;

// Holds one control of the partner application that a section check can name. While
// `glowing` holds (it reads the application's state, and the frame follows what it reads) the
// control scrolls into view and pulses in the error colour; any press inside the frame clears
// the application's pending finding.
class PartnerFormGlowFrame final : public QWidget {
    Q_OBJECT
public:
    PartnerFormGlowFrame(QWidget *content, std::function<bool()> glowing, qreal cornerRadius = 1000,
                         QWidget *parent = nullptr);

    [[nodiscard]] bool isGlowing() const { return m_glowing; }
    [[nodiscard]] QWidget *content() const { return m_content; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setGlowing(bool glowing);
    void scrollIntoView();

    QWidget *m_content;
    QPointer<PartnerFormController> m_form;
    qreal m_radius;
    bool m_glowing = false;
    QVariantAnimation *m_pulse = nullptr;
};
