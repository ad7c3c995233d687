#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QMargins>

#include <functional>

// Which corners of a button are rounded. Start and end follow the layout direction.
enum class VDButtonCorners { All, Start, End, None };

// The painted look of a button in one state.
struct VDButtonLook {
    QColor background;
    QColor tint;   // state tint drawn over the background (hover, focus, press)
    QColor border; // no border when invalid or width is 0
    qreal borderWidth = 0;
    QColor foreground; // text colour
    QColor icon;       // icon colour
    bool underline = false;
    QColor underlineColor;
    qreal underlineWidth = 1.5;
};

// The state a look is resolved for.
struct VDButtonState {
    bool enabled = true;
    bool hovered = false;
    bool focused = false;
    bool pressed = false;
};

// Shared base of the kit's painted buttons and rows: tracks hover, draws the background,
// state tint and border in the button's shape, and leaves the content to the subclass.
class VDButtonBase : public QAbstractButton {
    Q_OBJECT
public:
    explicit VDButtonBase(QWidget *parent = nullptr);

    void setCorners(VDButtonCorners corners, qreal radius);
    [[nodiscard]] VDButtonCorners corners() const { return m_corners; }
    [[nodiscard]] qreal cornerRadius() const { return m_radius; }

    [[nodiscard]] VDButtonState currentState() const;
    [[nodiscard]] VDButtonLook currentLook() const { return resolveLook(currentState()); }
    // Corners that are rounded after mirroring: true for the left and the right side.
    [[nodiscard]] bool roundLeft() const;
    [[nodiscard]] bool roundRight() const;

    void setEnabledCursor(Qt::CursorShape shape);
    // A press runs `onPressed`; the button is enabled exactly while one is set.
    void setOnPressed(std::function<void()> onPressed);
    [[nodiscard]] bool isHovered() const { return m_hovered; }

signals:
    void hoverChanged(bool hovered);
    void focusChanged(bool focused);

protected:
    [[nodiscard]] virtual VDButtonLook resolveLook(const VDButtonState &state) const = 0;
    virtual void paintContent(QPainter &painter, const QRect &rect, const VDButtonLook &look) = 0;
    // The rectangle that is painted and pressable (the whole widget unless a subclass keeps
    // part of it for a trailing component).
    [[nodiscard]] virtual QRect buttonRect() const { return rect(); }
    // Lays out the child widgets a subclass places by hand (a trailing component, an icon); run on
    // every resize and layout direction change.
    virtual void placeChildren() {}

    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    [[nodiscard]] bool hitButton(const QPoint &pos) const override;

private:
    void updateCursor();

    VDButtonCorners m_corners = VDButtonCorners::All;
    qreal m_radius = 1000;
    Qt::CursorShape m_enabledCursor = Qt::PointingHandCursor;
    bool m_hovered = false;
    std::function<void()> m_onPressed;
};
