#pragma once

#include <QTextDocument>

// The document of one shown guide section. It may be built in a worker and handed to the view;
// whatever thread asks it for a resource, it serves only pictures embedded in the markup or read
// from its folder, and a blank of the asked kind for anything else, so it never opens an address
// itself.
class GuideTextDocument final : public QTextDocument {
    Q_OBJECT
public:
    explicit GuideTextDocument(QString resourceFolder, QObject *parent = nullptr);

    // The largest picture drawn, embedded or read from the folder.
    static constexpr qint64 kMaxImageBytes = qint64(8) * 1024 * 1024;
    // The resource rule: a picture for an embedded one or a file inside `folder` (none: embedded
    // pictures only), never a file outside it, a link leading out of it, a special file or a
    // network address; an empty value of the resource's kind for anything else.
    [[nodiscard]] static QVariant resourceIn(const QString &folder, int type, const QUrl &name);

    // Set by a view that shows the document: it is then freed on its own thread. Its layout there
    // holds that thread's font engines, which are freed with it and may only be freed there, and
    // the view keeps cursors of its own into it (a double click's word, a triple click's block,
    // the link last reached with the keyboard) past a change of document.
    void setFreedOnItsThread() { m_freedOnItsThread = true; }
    [[nodiscard]] bool isFreedOnItsThread() const { return m_freedOnItsThread; }

protected:
    QVariant loadResource(int type, const QUrl &name) override;

private:
    const QString m_resourceFolder;
    bool m_freedOnItsThread = false;
};
