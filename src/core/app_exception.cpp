/*
 * Gives the exception family its shared behaviour: the technical detail is logged once at
 * construction, and naming, equality and hash follow the dynamic subtype.
 */
#include "app_exception.h"

#include <QDebug>
#include <QHashFunctions>

AppException::AppException(QString message, qint64 statusCode, QString actualMessage)
    : m_message(std::move(message)), m_statusCode(statusCode), m_actualMessage(std::move(actualMessage))
{
    // Technical detail goes to the debug log only, one line, and nowhere else.
    qDebug().noquote() << m_actualMessage;
}

const char *AppException::what() const noexcept
{
    // Cached in the object, so the returned pointer outlives this call.
    if (m_what.isEmpty())
        m_what = typeName().toUtf8();
    return m_what.constData();
}

bool AppException::operator==(const AppException &other) const
{
    return typeid(*this) == typeid(other) && m_message == other.m_message && m_statusCode == other.m_statusCode;
}

size_t AppException::hash() const
{
    // Leaves out m_actualMessage as operator== does, so equal exceptions hash alike.
    return qHashMulti(0, typeName(), m_message, m_statusCode);
}

bool isAppException(const std::exception_ptr &error)
{
    if (!error)
        return false;
    // An exception_ptr shows its type only when rethrown.
    try {
        std::rethrow_exception(error);
    } catch (const AppException &) {
        return true;
    } catch (...) {
        return false;
    }
}
