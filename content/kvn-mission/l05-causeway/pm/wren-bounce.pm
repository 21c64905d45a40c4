from: wren
subject: the route

1. update crk20 (if you have
not)
2. hack tollgate and
pier-watch
3. click both on the map
4. hack harbor-ledger
5. connect harbor-ledger

The info window shows "Hosts
in link".
