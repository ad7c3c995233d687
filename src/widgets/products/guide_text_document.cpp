#include "guide_text_document.h"

#include "functions/file_operations.h"
#include "widgets/products/guide_laid_out_layout.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QImage>
#include <QTextBlock>
#include <QTextLayout>
#include <QUrl>

GuideTextDocument::GuideTextDocument(QString resourceFolder, QObject *parent)
    : QTextDocument(parent), m_resourceFolder(std::move(resourceFolder))
{
}

bool GuideTextDocument::letGoOfLayouts(qint64 budgetNs)
{
    if (m_layoutsLetGo)
        return true;
    QElapsedTimer clock;
    clock.start();
    if (m_twin && !m_twin->letGoOfLayouts(budgetNs))
        return false;
    for (QTextBlock block = findBlockByNumber(m_nextBlock); block.isValid(); block = block.next()) {
        // A new text drops the layout's lines and glyphs and its font engines; the document is
        // never laid out again.
        block.layout()->setText(QString());
        ++m_nextBlock;
        if (clock.nsecsElapsed() >= budgetNs && block.next().isValid())
            return false;
    }
    m_layoutsLetGo = true;
    return true;
}

void GuideTextDocument::setLaidOutTwin(GuideTextDocument *twin)
{
    twin->setParent(this);
    m_twin = twin;
    setDocumentLayout(new GuideLaidOutLayout(this, twin));
}

void GuideTextDocument::layOutTwin(qreal width)
{
    if (!m_twin)
        return;
    m_twin->setPageSize(QSizeF(width, -1));
    static_cast<GuideLaidOutLayout *>(documentLayout())->takeTwinSize();
    // Each block's layout keeps the font engines of this thread in a cache of its own, and a
    // draw on the view's thread would shape the lines with them once this thread has let them
    // go: a font given anew (the same one) empties that cache, and the draw takes its own.
    for (QTextBlock block = m_twin->begin(); block.isValid(); block = block.next())
        block.layout()->setFont(block.layout()->font());
}

QVariant GuideTextDocument::loadResource(int type, const QUrl &name)
{
    return resourceIn(m_resourceFolder, type, name);
}

QVariant GuideTextDocument::resourceIn(const QString &folder, int type, const QUrl &name)
{
    // An empty value would let the document open the address itself (a local file, a FIFO, a
    // share on another host): anything refused gets a blank of its kind instead.
    const auto refused = [type]() -> QVariant {
        if (type == QTextDocument::ImageResource) {
            QImage blank(1, 1, QImage::Format_ARGB32);
            blank.fill(Qt::transparent);
            return blank;
        }
        if (type == QTextDocument::StyleSheetResource || type == QTextDocument::HtmlResource)
            return QString(QLatin1String(" "));
        return QByteArray(" ");
    };
    if (type != QTextDocument::ImageResource)
        return refused();
    QByteArray bytes;
    if (name.scheme() == QLatin1String("data")) {
        // Base64 takes four characters for three bytes.
        const QString address = name.toString();
        if (address.size() > kMaxImageBytes / 3 * 4 + 256)
            return refused();
        bytes = FileOperations::decodeDataAddress(address);
    } else if (!folder.isEmpty() && name.scheme().isEmpty() && name.host().isEmpty()
               && !name.path().startsWith(QLatin1Char('/'))) {
        const QString root = QFileInfo(folder).canonicalFilePath();
        const QFileInfo info(QDir(folder).filePath(name.path()));
        const QString canonical = info.canonicalFilePath();
        if (root.isEmpty() || canonical.isEmpty() || !canonical.startsWith(root + QLatin1Char('/')))
            return refused();
        const QFileInfo target(canonical);
        if (!target.isFile() || target.size() > kMaxImageBytes)
            return refused();
        QFile file(canonical);
        if (!file.open(QIODevice::ReadOnly))
            return refused();
        bytes = file.read(kMaxImageBytes + 1);
    } else {
        return refused();
    }
    if (bytes.size() > kMaxImageBytes)
        return refused();
    const QImage image = QImage::fromData(bytes);
    return image.isNull() ? refused() : QVariant(image);
}
