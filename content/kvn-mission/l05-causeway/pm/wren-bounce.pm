from: wren
subject: the route

1. hack tollgate and
pier-watch
2. click both on the map
3. hack harbor-ledger
4. connect harbor-ledger

The info window shows "Hosts
in link".
