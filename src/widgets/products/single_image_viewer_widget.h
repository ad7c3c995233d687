#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <optional>

// What the image viewer shows: the image's bytes, else a web address or a local file path; the
// width and height are display hints.
struct SingleImageViewerArgs {
    QByteArray imageBytes;
    QString imagePath;
    std::optional<qreal> height;
    std::optional<qreal> width;
};

// One image over the whole window with zoom, and Copy, Share and Download of its PNG bytes.
class SingleImageViewerWidget final : public QWidget {
    Q_OBJECT
public:
    explicit SingleImageViewerWidget(SingleImageViewerArgs args, QWidget *parent = nullptr);
    ~SingleImageViewerWidget() override;

    // Opens the viewer as a dismissible dialog over the window of `context` (a click outside the
    // image or Escape closes it); completes when it has closed.
    static QCoro::Task<void> open(QWidget *context, SingleImageViewerArgs args);

    [[nodiscard]] const SingleImageViewerArgs &args() const { return m_args; }

Q_SIGNALS:
    void closeRequested();

private:
    SingleImageViewerArgs m_args;
};
