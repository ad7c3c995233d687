#pragma once

#include <QCoroTask>
#include <QImage>
#include <QString>
#include <QWidget>

#include <optional>

class QToolButton;

// The round picture at the top of the profile menu: the company logo, or a team user's own
// picture while My Profile is shown, with the upload button. Administrators and partners change
// the logo on every page, a team user their picture on My Profile; other roles change nothing.
class ProfileImageViewerWidget final : public QWidget {
    Q_OBJECT
public:
    explicit ProfileImageViewerWidget(QWidget *parent = nullptr);
    ~ProfileImageViewerWidget() override;

    // Pictures above this size are refused before they are read.
    static constexpr qint64 maxUploadBytes = 5 * 1024 * 1024;

    [[nodiscard]] QString pictureAddress() const;
    [[nodiscard]] bool uploadShown() const;
    [[nodiscard]] QString uploadTooltip() const;
    [[nodiscard]] QToolButton *uploadButton() const { return m_upload; }
    // Sends the file as the picture or logo and writes the path into the sign-in record.
    QCoro::Task<void> upload(QString filePath);
    [[nodiscard]] QSize sizeHint() const override;

Q_SIGNALS:
    void uploadFinished();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] bool showsOwnPicture() const;
    void refresh();
    QCoro::Task<void> load(QString address, QString suffix);
    void pickFile();

    QString m_role;
    QString m_cacheKeySuffix;
    std::optional<QImage> m_picture;
    QString m_shownAddress;
    quint64 m_loads = 0;
    QToolButton *m_upload = nullptr;
};
