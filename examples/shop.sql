-- The customers a shop app lists and searches.
CREATE TABLE customers (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    city TEXT NOT NULL,
    balance REAL NOT NULL
);
INSERT INTO customers (id, name, city, balance) VALUES
    (1, 'Ada Lindqvist', 'Uppsala', 120.5),
    (2, 'Bruno Keller', 'Basel', 0),
    (3, 'Chiara Rossi', 'Torino', 42.75),
    (4, 'Dmitri Volkov', 'Tallinn', 310),
    (5, 'Elin Berg', 'Bergen', 18.2),
    (6, 'Farid Haddad', 'Lyon', 95),
    (7, 'Greta Novak', 'Ljubljana', 7.5),
    (8, 'Hugo Martins', 'Porto', 260.4),
    (9, 'Ines Duarte', 'Lisboa', 0.99),
    (10, 'Jonas Weber', 'Graz', 58);
