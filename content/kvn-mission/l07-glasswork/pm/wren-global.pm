from: wren
subject: logs

Type killtrace while
connected to delete your log
on that host. Without a
connection it only lists who
is still tracing you.
