from: wren
subject: plan

1. payroll-atm: hack,
connect, transfer 3000,
killtrace
2. update pc30
3. cam-relay-1 to 4: connect,
rehash, killtrace
4. hack glass-proxy, link it
5. hack evidence-locker,
connect, download
watchlist.txt, rehash
