from: wren
subject: plan

1. payroll-atm: hack,
connect, transfer 2600,
killtrace
2. update pc30 and update
crk30
3. hack glass-proxy and put
it in your link
4. hack evidence-locker
5. connect, download
watchlist.txt, rehash,
killtrace
