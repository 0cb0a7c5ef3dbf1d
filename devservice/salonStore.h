#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <optional>

namespace DevService {

// The SQLite store of one salon, on a connection of its own. Every statement takes its
// values as bound parameters.
class SalonStore
{
public:
    SalonStore(const QString &databasePath, QDate today);
    ~SalonStore();
    SalonStore(SalonStore &) = delete;
    SalonStore &operator=(SalonStore &) = delete;

    [[nodiscard]] bool isOpen() const { return m_open; }
    // The day the salon lives in: seed dates and creation dates are laid out from it.
    [[nodiscard]] QDate today() const { return m_today; }

    // Runs one statement that reads; the query is inactive when it failed.
    [[nodiscard]] QSqlQuery run(const QString &sql, const QVariantList &values = {}) const;
    // Runs a statement that writes and says whether it succeeded.
    bool exec(const QString &sql, const QVariantList &values = {});
    // The first column of the first row, when there is one.
    [[nodiscard]] std::optional<QVariant> scalar(const QString &sql,
                                                 const QVariantList &values = {}) const;
    // Whether the statement gives at least one row.
    [[nodiscard]] bool exists(const QString &sql, const QVariantList &values = {}) const;
    // Runs an insert and gives the new row's id, nothing when it failed.
    std::optional<qint64> insert(const QString &sql, const QVariantList &values);

    bool begin();
    bool commit();
    void rollback();

private:
    QString m_connectionName;
    QSqlDatabase m_database;
    QDate m_today;
    bool m_open = false;
};

// Rolls back on leaving the scope unless commit() succeeded.
class StoreTransaction
{
public:
    explicit StoreTransaction(SalonStore &store);
    ~StoreTransaction();
    StoreTransaction(const StoreTransaction &) = delete;
    StoreTransaction &operator=(const StoreTransaction &) = delete;

    [[nodiscard]] bool isActive() const { return m_active; }
    bool commit();

private:
    SalonStore &m_store;
    bool m_active = false;
};

} // namespace DevService
