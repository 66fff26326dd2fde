#pragma once

#include <QObject>
#include <QSet>

class QTableView;

// The columns of a room list as a receptionist reads them: each rebuild with other rows sizes every
// column to what it shows, except a column the person dragged, which keeps the width given; the
// last column takes what is left, so the grid always fills its width.
class ColunasAjustadas : public QObject {
    Q_OBJECT
public:
    explicit ColunasAjustadas(QTableView *grade);

    void ajusta();

private:
    QTableView *grade;
    QSet<int> arrastadas;
    bool ajustando = false;
};
