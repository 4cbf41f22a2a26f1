#pragma once

#include "DieSlots.h"
#include "FaceThumbnails.h"

#include <QAbstractTableModel>
#include <QTime>
#include <deque>
#include <memory>
#include <vector>

inline constexpr int MaxLogRows = 1000; // the oldest rows drop off past this

// One die of a logged throw.
struct LoggedFace {
    DieColour colour;
    int face;                                 // 1..6
    std::shared_ptr<FaceThumbnail> thumbnail; // null when the face file cannot be read
};

// One throw of the log.
struct LogRow {
    QTime time;
    QString name;                  // "Zombie Throw", "Red die (F2)"
    std::vector<LoggedFace> faces; // in throw order
    QString result;                // "red 4, blue 2", or "failed: <error>"
    bool failed = false;
};

// "red 4, blue 2": the faces in throw order, in words.
QString resultInWords(const std::vector<LoggedFace> &faces);

// The throws of the session, newest first, at most MaxLogRows.
class ThrowLogModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { TimeColumn, ThrowColumn, FacesColumn, ResultColumn, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void addRow(LogRow row);
    const LogRow &logRow(int row) const { return m_rows[std::size_t(row)]; }

    // "12:04:31<tab>Zombie Throw<tab>red 4, blue 2"
    QString rowText(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::deque<LogRow> m_rows; // newest first
};
