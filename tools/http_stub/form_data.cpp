/*
 * Pulls the fields out of a form upload held whole in memory. The boundary comes from the content
 * type header; the body is then walked from one delimiter to the next, and each part's header
 * lines give its names and type while the bytes after the blank line become its data.
 */
#include "form_data.h"

#include <QRegularExpression>

namespace {

QByteArray boundaryOf(const QByteArray &contentType)
{
    const qsizetype at = contentType.indexOf("boundary=");
    if (at < 0)
        return {};
    // 9 is the length of "boundary=". Parameters after a semicolon and surrounding quotes are cut
    // off next, so `boundary="abc"; charset=x` gives abc.
    QByteArray boundary = contentType.mid(at + 9);
    const qsizetype semi = boundary.indexOf(';');
    if (semi >= 0)
        boundary = boundary.left(semi);
    boundary = boundary.trimmed();
    if (boundary.startsWith('"') && boundary.endsWith('"') && boundary.size() >= 2)
        boundary = boundary.mid(1, boundary.size() - 2);
    return boundary;
}

QString headerParam(const QByteArray &header, const char *name)
{
    const QRegularExpression re(QStringLiteral("%1=\"([^\"]*)\"").arg(QLatin1String(name)));
    const auto m = re.match(QString::fromUtf8(header));
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

QList<FormDataField> parseMultipartForm(const QByteArray &contentTypeHeader, const QByteArray &body)
{
    QList<FormDataField> fields;
    const QByteArray boundary = boundaryOf(contentTypeHeader);
    if (boundary.isEmpty())
        return fields;
    const QByteArray delimiter = "--" + boundary;
    qsizetype pos = body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        // Two dashes right after a delimiter mark the closing one, so no part follows.
        if (body.mid(pos, 2) == "--")
            break;
        if (body.mid(pos, 2) == "\r\n")
            pos += 2;
        const qsizetype headerEnd = body.indexOf("\r\n\r\n", pos);
        if (headerEnd < 0)
            break;
        const QByteArray headers = body.mid(pos, headerEnd - pos);
        // The line break before a delimiter belongs to the delimiter, not to the data. With
        // headerEnd at 60 and next at 69, the data is the 5 bytes from 64 to 68.
        const qsizetype next = body.indexOf("\r\n" + delimiter, headerEnd + 4);
        if (next < 0)
            break;
        FormDataField field;
        for (const QByteArray &line : headers.split('\n')) {
            const QByteArray l = line.trimmed();
            if (l.toLower().startsWith("content-disposition:")) {
                field.name = headerParam(l, "name");
                field.fileName = headerParam(l, "filename");
            } else if (l.toLower().startsWith("content-type:")) {
                field.contentType = l.mid(13).trimmed();
            }
        }
        field.data = body.mid(headerEnd + 4, next - headerEnd - 4);
        fields.append(field);
        // Skips the two line break bytes, so the search finds the same delimiter that ended this
        // part.
        pos = body.indexOf(delimiter, next + 2);
    }
    return fields;
}
