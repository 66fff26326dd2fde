#include "SomasTabelas.h"

#include "MedicaoBench.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

using namespace MedicaoBench;

// A run that only reads a table leaves its sum as it was, whatever the server read last; a row
// changed changes it. The table has a stored generated column, as the invoices once had for their
// supplier: the server's own checksum of such a table gave one figure after its rows with the
// column null were read and another after those without.
TEST(SomasTabelas, ATableSumsTheSameWhateverWasReadFromItAndChangesWithItsRows)
{
    TestDatabase::execAsAdministrator(QStringLiteral(
        "create table gerada (id int not null auto_increment primary key, idfornecedor int null,"
        " fornecedor int as (idfornecedor) persistent, key ix_gerada_fornecedor (fornecedor))"));
    TestDatabase::execAsAdministrator(
        QStringLiteral("insert into gerada (idfornecedor) select if(seq <= 20, null, seq) from seq_1_to_40"));
    // The benchmark's account: the server's administrator, over the socket.
    ConnectionParameters administrador = TestDatabase::administratorParameters();
    administrador.socket = qEnvironmentVariable("HOTEL_TEST_SOCKET");
    {
        ClienteNu cliente(administrador);
        cliente.executa("select fornecedor from gerada where fornecedor is null");
        const QMap<QByteArray, QByteArray> antes = somasDasTabelas(cliente);
        cliente.executa("select fornecedor from gerada where fornecedor is not null");
        EXPECT_EQ(tabelasMudadas(antes, somasDasTabelas(cliente)).join(u',').toStdString(), "");

        cliente.executa("update gerada set idfornecedor = 7 where id = 30");
        EXPECT_EQ(tabelasMudadas(antes, somasDasTabelas(cliente)).join(u',').toStdString(), TestDatabase::name().toStdString() + ".gerada");
    }
    TestDatabase::execAsAdministrator(QStringLiteral("drop table gerada"));
}
