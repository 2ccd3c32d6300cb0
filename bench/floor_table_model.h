#pragma once
// The least a model does to show playlist entries in two columns: the name after the last
// backslash and the entry as read, both taken from a QStringList when a row is painted.

#include <QAbstractTableModel>
#include <QStringList>
#include <utility>

class FloorTableModel final : public QAbstractTableModel {
  public:
    explicit FloorTableModel(QStringList entries = {}) : entries(std::move(entries)) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(entries.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : 2;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole) {
            return {};
        }
        const QString& entry = entries[index.row()];
        return index.column() == 0 ? entry.mid(entry.lastIndexOf(QLatin1Char('\\')) + 1) : entry;
    }

    void Append(const QStringList& more) {
        const auto first = static_cast<int>(entries.size());
        beginInsertRows({}, first, first + static_cast<int>(more.size()) - 1);
        entries += more;
        endInsertRows();
    }

  private:
    QStringList entries;
};
