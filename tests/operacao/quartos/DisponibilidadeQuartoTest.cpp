/*
 * Checks Rotinas::VerificaDisponibilidadeQuarto against one room that holds a reservation, a
 * cancelled reservation and an open stay, plus a second room with no bookings. Each query runs
 * inside a transaction through the fixture's helper. The result says whether the period is free,
 * reserved or taken by a stay, and gives the id of the booking that blocks it. A separate case
 * checks that the call is refused, with its error filled, when no transaction is open.
 */
#include "quartos/DisponibilidadeQuarto.h"
#include "ProgramaTeste.h"
#include "inicio/TdmzDados.h"

namespace {

using Rotinas::OcupacaoQuarto;

class DisponibilidadeQuartoTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        // Room 1 carries every booking and room 2 carries none, so the last check shows that
        // bookings are matched per room.
        TestDatabase::exec("insert into quarto (idquarto, nome, situacao) values (1, '101', 'O'), (2, '102', 'D')");
        TestDatabase::exec("insert into hospede (idhospede, nome, vip) values (1, 'ANA', 'N')");
        // Room 1: a reservation for the nights of the 10th and 11th, a cancelled one over the
        // 20th, and an open stay from the 14th leaving on the 17th.
        TestDatabase::exec("insert into reserva (idreserva, idquarto, dtreserva, dtchegada, dtsaida, dtcancela, tipo, logincadastra) "
                           "values (7, 1, now(), '2027-03-10', '2027-03-12', null, 'R', 'ADMIN'),"
                           "       (8, 1, now(), '2027-03-19', '2027-03-22', '2027-03-01', '', 'ADMIN')");
        TestDatabase::exec("insert into hospedagem (cnthospedagem, idquarto, idhospede, status, desconto, observacao, entrada, prevsaida) "
                           "values (5, 1, 1, 'A', 0, '', '2027-03-14 15:00', '2027-03-17 12:00')");
    }
    // Parses ISO dates and keeps a Transaction open for the call's lifetime, since outside one the
    // routine returns no result. The ignore ids default to 0.
    std::optional<Rotinas::Disponibilidade> verifica(int quarto, const char *de, const char *ate, int ignoraReserva = 0,
                                                     int ignoraEstada = 0)
    {
        Transaction t(dados->database());
        return Rotinas::VerificaDisponibilidadeQuarto(quarto, QDate::fromString(de, Qt::ISODate), QDate::fromString(ate, Qt::ISODate),
                                                      ignoraReserva, ignoraEstada);
    }
};

TEST_F(DisponibilidadeQuartoTest, OneIntervalRuleForReservationsAndStays)
{
    struct Caso {
        const char *nome;
        const char *de, *ate;
        OcupacaoQuarto esperado;
        int id;
        int ignoraReserva = 0, ignoraEstada = 0;
    };
    // Bookings that only touch do not clash. The reservation runs from the 10th to the 12th, so a
    // period ending on the 10th or starting on the 12th is free, while one from the 5th to the
    // 20th covers it and is reserved. The cancelled reservation 8 blocks nothing. Passing 7 or 5
    // as the id to ignore frees periods that only that booking would block.
    const Caso casos[] = {
        {"inside the reservation", "2027-03-10", "2027-03-11", OcupacaoQuarto::Reservado, 7},
        {"spanning the reservation", "2027-03-05", "2027-03-20", OcupacaoQuarto::Reservado, 7},
        {"leaving on its arrival day", "2027-03-08", "2027-03-10", OcupacaoQuarto::Livre, 0},
        {"arriving on its departure day", "2027-03-12", "2027-03-14", OcupacaoQuarto::Livre, 0},
        {"over the open stay", "2027-03-16", "2027-03-18", OcupacaoQuarto::Hospedado, 5},
        {"spanning the open stay", "2027-03-13", "2027-03-19", OcupacaoQuarto::Hospedado, 5},
        {"arriving as the stay leaves", "2027-03-17", "2027-03-19", OcupacaoQuarto::Livre, 0},
        {"only a cancelled reservation", "2027-03-19", "2027-03-22", OcupacaoQuarto::Livre, 0},
        {"the reservation being changed", "2027-03-09", "2027-03-12", OcupacaoQuarto::Livre, 0, 7},
        {"the stay being changed", "2027-03-15", "2027-03-18", OcupacaoQuarto::Livre, 0, 0, 5},
    };
    for (const Caso &c : casos) {
        const auto d = verifica(1, c.de, c.ate, c.ignoraReserva, c.ignoraEstada);
        ASSERT_TRUE(d) << c.nome;
        EXPECT_EQ(d->ocupacao, c.esperado) << c.nome;
        EXPECT_EQ(d->id, c.id) << c.nome;
    }
    const auto outro = verifica(2, "2027-03-01", "2027-04-01");
    ASSERT_TRUE(outro);
    EXPECT_EQ(outro->ocupacao, OcupacaoQuarto::Livre) << "another room's bookings are its own";
}

TEST_F(DisponibilidadeQuartoTest, RefusedOutsideATransaction)
{
    // Called with no transaction open, the routine returns no result and fills the error passed by
    // pointer.
    DatabaseError erro;
    EXPECT_FALSE(Rotinas::VerificaDisponibilidadeQuarto(2, QDate(2027, 3, 1), QDate(2027, 3, 2), 0, 0, &erro));
    EXPECT_TRUE(erro.isValid());
}

} // namespace
