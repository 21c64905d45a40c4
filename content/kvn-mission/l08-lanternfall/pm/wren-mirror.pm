from: wren

It is out. Every newsroom has
it.

Log out, killtrace, and go
home. Lantern will find you
when it needs you. Thank you.
