#include "salonStore.h"

#include "salonSchema.h"

#include <QAtomicInt>

namespace DevService {

namespace {

QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("kavirel-salon-%1").arg(counter.fetchAndAddRelaxed(1));
}

} // namespace

SalonStore::SalonStore(const QString &databasePath, QDate today)
    : m_connectionName(nextConnectionName()), m_today(today)
{
    m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_database.setDatabaseName(databasePath);
    m_open = m_database.open() && exec(QStringLiteral("PRAGMA foreign_keys = OFF")) &&
             createSchema(*this);
}

SalonStore::~SalonStore()
{
    m_database.close();
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlQuery SalonStore::run(const QString &sql, const QVariantList &values) const
{
    QSqlQuery query(m_database);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        return query;
    for (const QVariant &value : values) {
        // A text that was never set (a field that was not posted) is stored as the empty text.
        const bool nullText = value.typeId() == QMetaType::QString && value.toString().isNull();
        query.addBindValue(nullText ? QVariant(QLatin1String("")) : value);
    }
    query.exec();
    return query;
}

bool SalonStore::exec(const QString &sql, const QVariantList &values)
{
    return run(sql, values).isActive();
}

std::optional<QVariant> SalonStore::scalar(const QString &sql, const QVariantList &values) const
{
    QSqlQuery query = run(sql, values);
    if (!query.isActive() || !query.next())
        return std::nullopt;
    return query.value(0);
}

bool SalonStore::exists(const QString &sql, const QVariantList &values) const
{
    return scalar(sql, values).has_value();
}

std::optional<qint64> SalonStore::insert(const QString &sql, const QVariantList &values)
{
    QSqlQuery query = run(sql, values);
    if (!query.isActive())
        return std::nullopt;
    return query.lastInsertId().toLongLong();
}

bool SalonStore::begin()
{
    return m_database.transaction();
}

bool SalonStore::commit()
{
    return m_database.commit();
}

void SalonStore::rollback()
{
    m_database.rollback();
}

StoreTransaction::StoreTransaction(SalonStore &store) : m_store(store), m_active(store.begin()) {}

StoreTransaction::~StoreTransaction()
{
    if (m_active)
        m_store.rollback();
}

bool StoreTransaction::commit()
{
    if (!m_active)
        return false;
    m_active = false;
    return m_store.commit();
}

} // namespace DevService
