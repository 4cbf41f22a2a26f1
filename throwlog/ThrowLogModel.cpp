/*
 * Serves the logged throws to a view as a flat table of four columns. addRow puts the newest throw
 * at row 0 and drops the oldest past the limit, announcing both steps so that attached views
 * follow. data() picks the text by column and role, while rowText gives a row as one line of text.
 */
#include "ThrowLogModel.h"

#include <QStringList>

namespace {
constexpr const char *TimeFormat = "HH:mm:ss";
} // namespace

QString resultInWords(const std::vector<LoggedFace> &faces) {
    QStringList words;
    for (const LoggedFace &face : faces) {
        const std::string_view colour = colourName(face.colour);
        // The length is passed along because a string_view need not end in a zero. A red 4 and a
        // blue face of 0 read "red 4, blue ?".
        words.append(QString::fromLatin1(colour.data(), qsizetype(colour.size())) +
                     QLatin1Char(' ') +
                     (face.face > 0 ? QString::number(face.face) : QStringLiteral("?")));
    }
    return words.join(QStringLiteral(", "));
}

void ThrowLogModel::addRow(LogRow row) {
    beginInsertRows({}, 0, 0);
    m_rows.push_front(std::move(row));
    endInsertRows();
    // The insertion is closed before the removal begins, so views see 1001 rows for a moment and
    // then lose index 1000.
    if (m_rows.size() > std::size_t(MaxLogRows)) {
        beginRemoveRows({}, MaxLogRows, int(m_rows.size()) - 1);
        m_rows.resize(std::size_t(MaxLogRows));
        endRemoveRows();
    }
}

QString ThrowLogModel::rowText(int row) const {
    const LogRow &r = logRow(row);
    return r.time.toString(QLatin1String(TimeFormat)) + QLatin1Char('\t') + r.name +
           QLatin1Char('\t') + r.result;
}

// A valid parent is a cell, and cells have no children.
int ThrowLogModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ThrowLogModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ThrowLogModel::data(const QModelIndex &index, int role) const {
    // logRow() does not check its index, so rows past the end stop here.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const LogRow &row = logRow(index.row());
    const bool text = role == Qt::DisplayRole || role == Qt::AccessibleTextRole;
    switch (index.column()) {
    case TimeColumn:
        return text ? QVariant(row.time.toString(QLatin1String(TimeFormat))) : QVariant();
    case ThrowColumn:
        return text ? QVariant(row.name) : QVariant();
    // No display text here, or the base delegate would draw words under the pictures.
    case FacesColumn:
        // The pictures are painted by the view; assistive tools read the words.
        return role == Qt::AccessibleTextRole || role == Qt::ToolTipRole ? QVariant(row.result)
                                                                         : QVariant();
    case ResultColumn:
        return text || role == Qt::ToolTipRole ? QVariant(row.result) : QVariant();
    }
    return {};
}

QVariant ThrowLogModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // In the order of Column, with one title for each value before ColumnCount.
    static const char *const titles[] = {"Time", "Throw", "Faces", "Result"};
    return section >= 0 && section < ColumnCount ? QString::fromLatin1(titles[section])
                                                 : QVariant();
}
